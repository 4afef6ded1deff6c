/*
 * Flies a rigid body from virtual stick axes in fixed steps, switching between a grounded and a
 * flying state. On the ground, a negative left vertical axis winds powerValue up to 1, which turns
 * gravity off and starts the body's bobbing. In flight the axes become forces, a yaw torque and a
 * tilt of the visible body, and the speed is capped. LandDetect runs last in each step and
 * restores the grounded state and gravity.
 */
#include "src/game/Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"
#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

namespace {
using virtualinput::VirtualInput;
constexpr float kBobHeight = 0.5f;
constexpr float kBobSeconds = 1;
constexpr float kRollDegrees = -30;
constexpr float kPitchDegrees = 30;
constexpr float kRollRate = 2;
// The levelling measures the tilt from these Euler angles.
constexpr float kLevelAngle = 180;
} // namespace

void Helicopter::Describe(engine::TypeBuilder<Helicopter>& t) {
    t.field("isCanUse", &Helicopter::isCanUse)
        .field("powerSpeed", &Helicopter::powerSpeed)
        .field("powerValue", &Helicopter::powerValue)
        .field("upAcceleration", &Helicopter::upAcceleration)
        .field("sideAcceleration", &Helicopter::sideAcceleration)
        .field("forwardAcceleration", &Helicopter::forwardAcceleration)
        .field("maxSpeed", &Helicopter::maxSpeed)
        .field("stableValue", &Helicopter::stableValue)
        .field("landDetectDistance", &Helicopter::landDetectDistance)
        .field("bodyAngle", &Helicopter::bodyAngle)
        .field("body", &Helicopter::body)
        .field("state", &Helicopter::state)
        .op("LandDetect", &Helicopter::LandDetect);
}

void Helicopter::Start() {
    rigibody = GetComponent<engine::Rigidbody>();
}

void Helicopter::FixedUpdate() {
    if (!isCanUse || !rigibody) {
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    const float leftVertical = VirtualInput::GetAxis("LeftVertical");
    if (state == HelicoperState::Land) {
        WindUp(leftVertical, step);
    }
    // A separate test rather than an else, so the step that reaches full power already applies the
    // flight forces.
    if (state == HelicoperState::Fly) {
        Fly(leftVertical, step);
    }
    LandDetect();
}

void Helicopter::WindUp(float leftVertical, float step) {
    if (leftVertical >= 0) {
        // Releasing the stick winds down at the same rate; at 0.1 per second a full wind-up takes
        // ten seconds.
        powerValue = engine::Math::MoveTowards(powerValue, 0, powerSpeed * step);
        return;
    }
    powerValue = engine::Math::MoveTowards(powerValue, 1, powerSpeed * step);
    if (powerValue != 1) {
        return;
    }
    state = HelicoperState::Fly;
    engine::Debug::Log("Helicopter : Fly", this);
    rigibody->setUseGravity(false);
    StartBob();
}

void Helicopter::StartBob() {
    if (!body) {
        return;
    }
    // Loops until LandDetect kills it. It drives only the body's local height while Fly writes
    // only its rotation, so they do not overwrite each other.
    tween::MoveLocalY(body.get(), kBobHeight, kBobSeconds)
        .SetEase(tween::Ease::InOutSine)
        .SetLoops(-1, tween::LoopType::Yoyo);
}

void Helicopter::Fly(float leftVertical, float step) {
    engine::Transform* self = transform();
    const float horizontal = VirtualInput::GetAxis("Horizontal");
    const float vertical = VirtualInput::GetAxis("Vertical");
    // The minus makes the negative axis climb: -1 with an acceleration of 200 pushes 200 along the
    // craft's own up.
    rigibody->AddForce(-self->up() * upAcceleration * leftVertical, engine::ForceMode::Acceleration);
    // Each step covers a share of the remaining angle: with a 0.02 s step, roll closes 4% of the
    // gap to its target and pitch 2%.
    bodyAngle.z = engine::Math::Lerp(bodyAngle.z, horizontal * kRollDegrees, kRollRate * step);
    bodyAngle.x = engine::Math::Lerp(bodyAngle.x, vertical * kPitchDegrees, step);
    if (body) {
        body->setLocalEulerAngles(bodyAngle);
    }
    rigibody->AddForce(self->right() * horizontal * sideAcceleration, engine::ForceMode::Acceleration);
    rigibody->AddForce(self->forward() * vertical * forwardAcceleration, engine::ForceMode::Acceleration);
    rigibody->AddTorque(engine::Vector3(0, VirtualInput::GetAxis("LeftHorizontal"), 0),
                        engine::ForceMode::Acceleration);
    // A z of 10 gives -170 and a z of 350 gives 170, so the opposite signs turn the craft back to
    // level the shorter way.
    const engine::Vector3 tilt = self->eulerAngles() - engine::Vector3(kLevelAngle, kLevelAngle, kLevelAngle);
    if (tilt.z != 0) {
        rigibody->AddTorque(self->forward() * tilt.z * stableValue, engine::ForceMode::VelocityChange);
    }
    if (tilt.x != 0) {
        rigibody->AddTorque(self->right() * tilt.x * stableValue, engine::ForceMode::VelocityChange);
    }
    const engine::Vector3 velocity = rigibody->velocity();
    if (glm::length(velocity) > maxSpeed) {
        // Scales all three axes together, so the direction stays: (0, 12, 16) has length 20 and
        // becomes (0, 6, 8) at a limit of 10.
        rigibody->setVelocity(glm::normalize(velocity) * maxSpeed);
    }
}

void Helicopter::LandDetect() {
    if (!rigibody) {
        return;
    }
    if (!engine::Physics::Raycast(transform()->position(), engine::Vector3(0, -1, 0), landDetectDistance)) {
        return;
    }
    // Only a descending stick lands. Take-off happens within ray range with the stick negative, so
    // without this test the same step would undo it.
    if (VirtualInput::GetAxis("LeftVertical") <= 0) {
        return;
    }
    if (body) {
        // Ends the endless bob, so the next take-off does not start a second one on top of it.
        tween::Kill(body.get());
    }
    if (state == HelicoperState::Fly) {
        engine::Debug::Log("Helicopter : Land", this);
    }
    state = HelicoperState::Land;
    rigibody->setUseGravity(true);
}

} // namespace parkgame
