/*
 * Moves a character capsule on request and keeps what the last move met and how fast it went. Move
 * takes the start from the transform, lets CharacterMotion work out the reachable centre, then
 * writes the result back to both the transform and the scene slot. The centre, height and radius
 * setters report a changed shape; the other three just store a bounded number.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/backend/CharacterMotion.h"
#include "engine/physics/backend/PhysicsScene.h"
#include "engine/physics/backend/Shapes.h"
#include "engine/time/Time.h"

namespace engine {

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    t.property("center", &CharacterController::center, &CharacterController::setCenter)
        .property("height", &CharacterController::height, &CharacterController::setHeight)
        .property("radius", &CharacterController::radius, &CharacterController::setRadius)
        .property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::setSlopeLimit)
        .property("stepOffset", &CharacterController::stepOffset, &CharacterController::setStepOffset)
        .property("minMoveDistance", &CharacterController::minMoveDistance, &CharacterController::setMinMoveDistance);
}

void CharacterController::setCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CharacterController::setHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CharacterController::setRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

// Out-of-range angles go to the nearer end, so 120 is stored as 90.
void CharacterController::setSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::setStepOffset(float offset) {
    stepOffset_ = std::max(0.0f, offset);
}

void CharacterController::setMinMoveDistance(float distance) {
    minMoveDistance_ = std::max(0.0f, distance);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    auto& scene = physics::PhysicsScene::Get();
    physics::ColliderSlot* slot = physics::PhysicsScene::SlotOf(*this);
    if (slot == nullptr) {
        Debug::LogError("Move called on a character controller that is not enabled and active: " + gameObject()->name(),
                        this);
        return CollisionFlags::None;
    }
    // The squared length also overflows for huge finite vectors: a component of 1e20 squares past
    // the float range and is refused. Both error returns leave the velocity and flags of the
    // previous move in place.
    if (!std::isfinite(glm::dot(motion, motion))) {
        Debug::LogError("A character controller cannot move by a vector that is not finite: " + gameObject()->name(),
                        this);
        return CollisionFlags::None;
    }
    // A skipped move still counts as the last one: it clears the flags, so isGrounded is false
    // after it. With a minimum of 0 even a zero motion goes on.
    if (glm::length(motion) < minMoveDistance_) {
        velocity_ = Vector3(0);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    scene.Refresh();
    bool reported = false;
    // The pose must be taken before the start centre is measured, so that both centres belong to
    // the same move.
    slot->pose = physics::TakePose(*transform(), slot->pose, reported);
    const Vector3 start = physics::ShapeCenter(*slot);
    const physics::CharacterMotion::Result result = physics::CharacterMotion::Move(scene, *slot, motion);
    // The displacement is added rather than the centre assigned, because the capsule's centre may
    // lie off the object's position.
    transform()->setPosition(transform()->position() + (result.center - start));
    slot->pose = physics::WorldPose(*transform());
    scene.PlaceObject(*slot);
    const float step = Time::deltaTime();
    // Velocity comes from the distance covered, not the one asked for: 0.1 units in a 0.02 second
    // frame gives 5. A zero frame time gives zero instead of a division by zero.
    velocity_ = step > 0 ? (result.center - start) / step : Vector3(0);
    collisionFlags_ = result.flags;
    return collisionFlags_;
}

} // namespace engine
