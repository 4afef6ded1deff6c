/*
 * Moves the object's kinematic body along the spline in each physics step, keeping the distance
 * travelled within one lap. Without a path, a body or a positive length to wrap by, it stands
 * still.
 */
#include "src/tools/demo/DemoSplineFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Rotation.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace parkgame {

void DemoSplineFollower::FixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!path || body == nullptr || path->length() <= 0) {
        return;
    }
    const float travelled = distance_ + speed * engine::Time::deltaTime();
    // Tested before wrapping: with length 20, 19.95 plus a step of 0.1 gives 20.05, which logs a
    // lap and leaves 0.05.
    if (travelled >= path->length()) {
        engine::Debug::Log("Demo: " + gameObject()->name() + " went once round " + path->gameObject()->name());
    }
    distance_ = engine::Math::Repeat(travelled, path->length());
    body->MovePosition(path->PositionAtDistance(distance_));
    body->MoveRotation(engine::Rotation::LookRotation(path->TangentAtDistance(distance_)));
}

} // namespace parkgame
