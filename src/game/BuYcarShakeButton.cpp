/*
 * Starts the UITween named "Shake" when its op or method is called.
 */
#include "src/game/BuYcarShakeButton.h"

#include "src/ui/UITween.h"

namespace parkgame {

void BuYcarShakeButton::Describe(engine::TypeBuilder<BuYcarShakeButton>& t) {
    t.op("Shake", &BuYcarShakeButton::Shake);
}

void BuYcarShakeButton::Shake() {
    UITween::ShowTween("Shake");
}

} // namespace parkgame
