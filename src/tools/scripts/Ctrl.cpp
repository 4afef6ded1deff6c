/*
 * Gives the body its velocity a single time, as the object starts; nothing here renews it, so drag
 * or a collision can change it later.
 */
#include "src/tools/scripts/Ctrl.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"

namespace parkgame {

void Ctrl::Start() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) {
        engine::Debug::LogError(gameObject()->name() + ": Ctrl needs a rigid body to move", gameObject());
        return;
    }
    body->setVelocity({10, 0, 0});
}

} // namespace parkgame
