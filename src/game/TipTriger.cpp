/*
 * Removes itself at the start on levels other than 1, and otherwise after showing the tip once.
 */
#include "src/game/TipTriger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/game/Main.h"

namespace parkgame {

void TipTriger::Describe(engine::TypeBuilder<TipTriger>& t) {
    t.field("tip", &TipTriger::tip);
}

void TipTriger::Start() {
    if (Main::Sington()->GetUserData()->nowlevel() != 1) {
        engine::Object::Destroy(gameObject());
    }
}

void TipTriger::OnTriggerEnter(engine::Collider* other) {
    // Another collider of the car may enter after Destroy was called; the check keeps it from
    // making a second tip.
    if (gameObject()->destroyed() || !other->gameObject()->CompareTag("Player")) {
        return;
    }
    engine::Object::Instantiate(tip);
    engine::Object::Destroy(gameObject());
}

} // namespace parkgame
