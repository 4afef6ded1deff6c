#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/carcontroller/CarInput.h"
#include "packages/carcontroller/Skidmarks.h"

namespace carcontroller {

// Drives a car: a rigid body on four wheel colliders, rear-wheel drive with front-wheel steering.
// Each physics step it turns `input` into torques and steering within the car's top speeds, and lays
// skid marks where a tyre slides. While it cannot be driven, it holds the car with its brakes. It reads
// no controls itself: `PlayerCarInput` feeds it from the virtual input, tests and tools set `input`.
class CarController : public engine::Behaviour {
    ENGINE_COMPONENT(CarController, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<CarController>& t);

    engine::Ref<engine::WheelCollider> rearLeftWheel;
    engine::Ref<engine::WheelCollider> rearRightWheel;
    engine::Ref<engine::WheelCollider> frontLeftWheel;
    engine::Ref<engine::WheelCollider> frontRightWheel;
    // The visible wheels in the same order, placed where their colliders are each frame; optional.
    std::vector<engine::Ref<engine::Transform>> wheelModels;

    bool canDrive = true;
    // Kilometres per hour, forwards and backwards.
    float maxSpeed = 80;
    float maxReverseSpeed = 30;
    // Degrees the front wheels turn at full steering, and how fast they turn, in degrees per second (0 turns
    // them at once).
    float steerAngle = 30;
    float steerSpeed = 180;
    // Newton-metres on each rear wheel at full throttle.
    float motorTorque = 600;
    // On each wheel at full brake, which the pedal against the way the car rolls gives.
    float brakeTorque = 1000;
    // On the rear wheels while the hand brake is on.
    float handBrakeTorque = 3000;
    // On each wheel while no pedal is pressed, so that a rolling car slows down.
    float idleBrakeTorque = 50;
    // The hand brake button on the screen.
    bool onScreenHandBrake = false;
    engine::Ref<Skidmarks> skidmarks;
    // A tyre sliding faster than this, in metres per second, marks the ground.
    float skidSlip = 1.5f;

    CarInput input;

    // The car's speed in kilometres per hour.
    float speed() const;
    // The throttle the last step acted on, -1 to 1; 0 while the car cannot be driven.
    float throttleInput() const { return throttleInput_; }
    engine::Rigidbody* rigidbody() const;
    // Rear left, rear right, front left, front right; a missing wheel is null.
    std::array<engine::WheelCollider*, 4> wheels() const;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    struct Pedals {
        float motor = 0;
        float brake = 0;
    };
    Pedals Drive(float throttle, float forwardSpeed) const;
    void LaySkidmarks();
    // The front wheels' angle this step, turned towards what the steering asks.
    float SteeredAngle(float steering) const;

    engine::Ref<engine::Rigidbody> body_;
    float throttleInput_ = 0;
    std::array<int, 4> lastMarks_{-1, -1, -1, -1};
};

} // namespace carcontroller
