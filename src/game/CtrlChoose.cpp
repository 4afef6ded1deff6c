/*
 * Keeps the chosen scheme in the preferences and marks it on screen. Loading and choosing both end
 * in Freash, so the marks follow nowChoose.
 */
#include "src/game/CtrlChoose.h"

#include "engine/prefs/Prefs.h"

namespace parkgame {

void CtrlChoose::Describe(engine::TypeBuilder<CtrlChoose>& t) {
    t.field("yess", &CtrlChoose::yess)
        .field("nowChoose", &CtrlChoose::nowChoose)
        .op("Choose1", &CtrlChoose::Choose1)
        .op("Choose2", &CtrlChoose::Choose2)
        .op("Choose3", &CtrlChoose::Choose3);
}

void CtrlChoose::Start() {
    nowChoose = engine::Prefs::GetInt(kCtrlType, 0);
    Freash();
}

void CtrlChoose::Freash() {
    for (std::size_t i = 0; i < yess.size(); ++i) {
        if (yess[i]) {
            // With nowChoose = 1, three entries become off, on, off. A saved value outside the
            // list turns them all off.
            yess[i]->SetActive(static_cast<int>(i) == nowChoose);
        }
    }
}

void CtrlChoose::Choose(int scheme) {
    nowChoose = scheme;
    engine::Prefs::SetInt(kCtrlType, scheme);
    Freash();
}

} // namespace parkgame
