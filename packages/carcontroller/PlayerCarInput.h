#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace carcontroller {

// Feeds the car controller on its object from the virtual input every frame: the throttle from the axis
// `throttleAxis`, the steering from `steeringAxis`, the hand brake from the button `handBrakeButton`.
// Without registered virtual controls of those names the device's own axes and keys drive the car.
class PlayerCarInput : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerCarInput, engine::Behaviour)
public:
    std::string throttleAxis = "Vertical";
    std::string steeringAxis = "Horizontal";
    std::string handBrakeButton = "Jump";

    static void Describe(engine::TypeBuilder<PlayerCarInput>& t) {
        t.field("throttleAxis", &PlayerCarInput::throttleAxis)
            .field("steeringAxis", &PlayerCarInput::steeringAxis)
            .field("handBrakeButton", &PlayerCarInput::handBrakeButton);
    }

    void Update() override;
};

} // namespace carcontroller
