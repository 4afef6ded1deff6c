/*
 * Turns a projector on and off with the visibility callbacks, starting off until the first
 * OnBecameVisible; an unset projector is ignored.
 */
#include "src/game/LampCull.h"

namespace parkgame {

void LampCull::Describe(engine::TypeBuilder<LampCull>& t) {
    t.field("light", &LampCull::light);
}

void LampCull::Start() {
    Light(false);
}

void LampCull::OnBecameVisible() {
    Light(true);
}

void LampCull::OnBecameInvisible() {
    Light(false);
}

void LampCull::Light(bool on) {
    if (light) {
        light->setEnabled(on);
    }
}

} // namespace parkgame
