#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"
#include "packages/carcontroller/CarController.h"

namespace parkgame {

// Brakes harder than the controller alone: with the hand brake, and with the throttle against the way
// the car rolls, it takes `additionVelocityDownSpeed` per second off the car's speed, down to a stand.
class AdditionVehicleBrake : public engine::Behaviour {
    ENGINE_COMPONENT(AdditionVehicleBrake, engine::Behaviour)
public:
    bool allowAdditionBrake = true;
    // Speed taken off per second while braking.
    float additionVelocityDownSpeed = 10;
    engine::Ref<carcontroller::CarController> vehicle;
    bool inAdditionHandBraking = false;
    bool inAdditionReverseBrake = false;
    float minAdditionHandBrakeSpeed = 0.1f;
    float minAdditionReverseBrakeSpeed = 0.1f;
    float verticalInput = 0;
    float handBrakeInput = 0;
    float nowSpeed = 0;
    engine::Vector3 worldVelocity{0, 0, 0};
    engine::Vector3 relativeVelocity{0, 0, 0};

    static void Describe(engine::TypeBuilder<AdditionVehicleBrake>& t);

    void Update() override;
};

} // namespace parkgame
