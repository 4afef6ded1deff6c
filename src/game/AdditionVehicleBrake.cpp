/*
 * Takes extra speed off a vehicle's rigid body while the hand brake is held or the throttle
 * opposes the rolling direction. Update first refreshes the input and velocity fields, even when
 * the extra brake is not allowed, then decides on the two braking flags, and last writes a
 * shortened velocity back to the body.
 */
#include "src/game/AdditionVehicleBrake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Vectors.h"
#include "engine/time/Time.h"
#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

namespace {
constexpr float kInputThreshold = 0.1f;
} // namespace

void AdditionVehicleBrake::Describe(engine::TypeBuilder<AdditionVehicleBrake>& t) {
    t.field("allowAdditionBrake", &AdditionVehicleBrake::allowAdditionBrake)
        .field("additionVelocityDownSpeed", &AdditionVehicleBrake::additionVelocityDownSpeed)
        .field("vehicle", &AdditionVehicleBrake::vehicle)
        .field("minAdditionHandBrakeSpeed", &AdditionVehicleBrake::minAdditionHandBrakeSpeed)
        .field("minAdditionReverseBrakeSpeed", &AdditionVehicleBrake::minAdditionReverseBrakeSpeed);
}

void AdditionVehicleBrake::Update() {
    if (!vehicle) {
        return;
    }
    engine::Rigidbody* body = vehicle->rigidbody();
    if (body == nullptr) {
        return;
    }
    verticalInput = vehicle->throttleInput();
    const bool handBrake = virtualinput::VirtualInput::GetButton("Jump") || vehicle->onScreenHandBrake;
    handBrakeInput = handBrake ? 1.0f : 0.0f;
    worldVelocity = body->velocity();
    nowSpeed = glm::length(worldVelocity);
    relativeVelocity = body->transform()->InverseTransformDirection(worldVelocity);
    inAdditionHandBraking = false;
    inAdditionReverseBrake = false;
    if (!allowAdditionBrake) {
        return;
    }
    const float forward = relativeVelocity.z;
    inAdditionHandBraking = handBrakeInput > kInputThreshold && nowSpeed > minAdditionHandBrakeSpeed;
    // Throttle -1 while rolling at +5 brakes; throttle +1 does not. The thresholds also keep out
    // zero, which the sign comparison would count as negative.
    inAdditionReverseBrake = std::abs(forward) > minAdditionReverseBrakeSpeed &&
                             std::abs(verticalInput) > kInputThreshold && std::abs(forward) > kInputThreshold &&
                             (verticalInput > 0) != (forward > 0);
    if (!inAdditionHandBraking && !inAdditionReverseBrake) {
        return;
    }
    // Braking stops the car; it never sends it the other way.
    const float length = glm::length(relativeVelocity);
    const float slower = std::max(0.0f, length - engine::Time::deltaTime() * additionVelocityDownSpeed);
    // The whole vector is scaled, so its direction stays. At speed 10 and a frame of 0.02 s, 10
    // per second leaves 9.8, a factor of 0.98. The length test avoids dividing by zero, which a
    // negative minAdditionHandBrakeSpeed would let through.
    const engine::Vector3 braked = length > 0 ? relativeVelocity * (slower / length) : relativeVelocity;
    body->setVelocity(body->transform()->TransformDirection(braked));
}

} // namespace parkgame
