/*
 * Each hint hides the other, shows itself and schedules its counterpart by name, which keeps the
 * chain going: Tip1 at 4 s, Tip2 at 8, Tip1 at 12.
 */
#include "src/game/TipCtrl.h"

#include "src/ui/UITween.h"

namespace parkgame {

void TipCtrl::Describe(engine::TypeBuilder<TipCtrl>& t) {
    t.op("ShowTip1", &TipCtrl::ShowTip1).op("ShowTip2", &TipCtrl::ShowTip2);
}

void TipCtrl::Start() {
    Invoke("ShowTip1", 4);
}

void TipCtrl::ShowTip1() {
    UITween::HideTween("Tip2");
    UITween::ShowTween("Tip1");
    Invoke("ShowTip2", 4);
}

void TipCtrl::ShowTip2() {
    UITween::HideTween("Tip1");
    UITween::ShowTween("Tip2");
    Invoke("ShowTip1", 4);
}

} // namespace parkgame
