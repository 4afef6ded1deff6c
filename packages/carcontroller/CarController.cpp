/*
 * Each physics step reads the car's signed speed along its nose, lets `Drive` choose between motor
 * and brake torque, and writes the result and the steering angle to the wheel colliders. The same
 * step then extends or ends one skid-mark strip per wheel, remembering each strip's last section
 * in `lastMarks_`. The visible wheels follow separately, once a frame.
 */
#include "packages/carcontroller/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"

namespace carcontroller {

namespace {

// Turns metres per second into kilometres per hour; dividing by it goes back, so a top speed of 80
// is about 22.2 m/s.
constexpr float kKilometresPerHour = 3.6f;
// Below this the car counts as standing, so the pedal drives rather than brakes.
constexpr float kRolling = 0.5f;

} // namespace

void CarController::Describe(engine::TypeBuilder<CarController>& t) {
    t.field("rearLeftWheel", &CarController::rearLeftWheel)
        .field("rearRightWheel", &CarController::rearRightWheel)
        .field("frontLeftWheel", &CarController::frontLeftWheel)
        .field("frontRightWheel", &CarController::frontRightWheel)
        .field("wheelModels", &CarController::wheelModels)
        .field("canDrive", &CarController::canDrive)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("maxReverseSpeed", &CarController::maxReverseSpeed)
        .field("steerAngle", &CarController::steerAngle)
        .field("steerSpeed", &CarController::steerSpeed)
        .field("motorTorque", &CarController::motorTorque)
        .field("brakeTorque", &CarController::brakeTorque)
        .field("handBrakeTorque", &CarController::handBrakeTorque)
        .field("idleBrakeTorque", &CarController::idleBrakeTorque)
        .field("skidmarks", &CarController::skidmarks)
        .field("skidSlip", &CarController::skidSlip);
}

void CarController::Awake() {
    body_ = GetComponentInParent<engine::Rigidbody>(true);
}

engine::Rigidbody* CarController::rigidbody() const {
    return body_.get();
}

std::array<engine::WheelCollider*, 4> CarController::wheels() const {
    return {rearLeftWheel.get(), rearRightWheel.get(), frontLeftWheel.get(), frontRightWheel.get()};
}

// The length of the whole velocity, so sliding sideways or falling counts too, unlike the forward
// speed that `FixedUpdate` gives to `Drive`.
float CarController::speed() const {
    engine::Rigidbody* body = rigidbody();
    return body != nullptr ? glm::length(body->velocity()) * kKilometresPerHour : 0;
}

CarController::Pedals CarController::Drive(float throttle, float forwardSpeed) const {
    if (throttle == 0) {
        return {0, idleBrakeTorque};
    }
    const float direction = throttle > 0 ? 1.0f : -1.0f;
    // The pedal against the way the car rolls brakes it first.
    if (forwardSpeed * direction < -kRolling) {
        return {0, brakeTorque * std::fabs(throttle)};
    }
    const float topSpeed = (direction > 0 ? maxSpeed : maxReverseSpeed) / kKilometresPerHour;
    // Measured in the direction of the pedal: reversing at 5 m/s with a limit of 30 km/h (8.33
    // m/s) leaves 3.33 m/s.
    const float headroom = topSpeed - forwardSpeed * direction;
    const int driven = (rearLeftWheel ? 1 : 0) + (rearRightWheel ? 1 : 0);
    // Without a rear wheel there would be no radius to read and a division by zero below.
    if (headroom <= 0 || driven == 0) {
        return {0, 0};
    }
    // No more torque than takes the car to its top speed within the step.
    const float radius = (rearLeftWheel ? rearLeftWheel->radius() : rearRightWheel->radius());
    const float step = engine::Time::fixedDeltaTime();
    // Force is mass times the speed gain over the step, and force times radius is torque, shared
    // by the driven wheels. For 1000 kg, a 0.3 m radius, a 0.02 s step and two wheels, 1 m/s of
    // headroom allows 7500 on each, so a `motorTorque` of 600 is held back only below 0.08 m/s.
    const float enough = headroom / step * rigidbody()->mass() * radius / static_cast<float>(driven);
    return {direction * std::min(motorTorque * std::fabs(throttle), enough), 0};
}

void CarController::FixedUpdate() {
    engine::Rigidbody* body = rigidbody();
    if (body == nullptr) {
        return;
    }
    const float throttle = canDrive ? engine::Math::Clamp(input.throttle, -1.0f, 1.0f) : 0.0f;
    const float steering = canDrive ? engine::Math::Clamp(input.steering, -1.0f, 1.0f) : 0.0f;
    const bool handBrake = input.handBrake || onScreenHandBrake;
    throttleInput_ = throttle;
    const float forwardSpeed = glm::dot(body->velocity(), transform()->forward());
    // A car that cannot be driven gets the full brake torque rather than the idle one.
    Pedals pedals = canDrive ? Drive(throttle, forwardSpeed) : Pedals{0, brakeTorque};
    const float angle = SteeredAngle(steering);
    for (engine::WheelCollider* wheel : {frontLeftWheel.get(), frontRightWheel.get()}) {
        if (wheel != nullptr) {
            wheel->setSteerAngle(angle);
            wheel->setMotorTorque(0);
            wheel->setBrakeTorque(pedals.brake);
        }
    }
    for (engine::WheelCollider* wheel : {rearLeftWheel.get(), rearRightWheel.get()}) {
        if (wheel != nullptr) {
            wheel->setMotorTorque(pedals.motor);
            // The stronger brake wins and the two are not added: pedal 500 with hand brake 3000
            // gives 3000.
            wheel->setBrakeTorque(std::max(pedals.brake, handBrake ? handBrakeTorque : 0.0f));
        }
    }
    LaySkidmarks();
}

float CarController::SteeredAngle(float steering) const {
    const float wanted = steering * steerAngle;
    engine::WheelCollider* front = frontLeftWheel ? frontLeftWheel.get() : frontRightWheel.get();
    if (front == nullptr || steerSpeed <= 0) {
        return wanted;
    }
    // Starts from the angle the collider holds now; one front wheel can speak for both since they
    // are set alike. At 180 degrees per second and a 0.02 s step it moves at most 3.6 degrees, so
    // a full 30 takes nine steps.
    return engine::Math::MoveTowards(front->steerAngle(), wanted, steerSpeed * engine::Time::fixedDeltaTime());
}

void CarController::LaySkidmarks() {
    const auto all = wheels();
    for (std::size_t i = 0; i < all.size(); ++i) {
        engine::WheelHit hit;
        const bool grounded = skidmarks && all[i] != nullptr && all[i]->GetGroundHit(hit);
        const float slip = grounded ? std::max(std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip)) : 0.0f;
        if (!grounded || slip <= skidSlip) {
            // Ends the strip, so that the next slide starts a new one instead of being joined
            // across the gap.
            lastMarks_[i] = -1;
            continue;
        }
        // Grows from 0 at the threshold to 1 at twice it: with `skidSlip` 1.5, a slip of 2.25
        // gives 0.5. The lower bound of 0.1 keeps a threshold of 0 from dividing by zero.
        const float intensity = engine::Math::Clamp01((slip - skidSlip) / std::max(skidSlip, 0.1f));
        lastMarks_[i] = skidmarks->AddSkidMark(hit.point, hit.normal, intensity, lastMarks_[i]);
    }
}

void CarController::Update() {
    const auto all = wheels();
    for (std::size_t i = 0; i < all.size() && i < wheelModels.size(); ++i) {
        if (all[i] == nullptr || !wheelModels[i]) {
            continue;
        }
        engine::Vector3 position;
        engine::Quaternion rotation;
        all[i]->GetWorldPose(position, rotation);
        wheelModels[i]->SetPositionAndRotation(position, rotation);
    }
}

} // namespace carcontroller
