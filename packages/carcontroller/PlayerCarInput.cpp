/*
 * Copies the player's virtual controls into the `input` of the car controller on the same object
 * each frame, replacing what was there, and does nothing when there is no controller.
 */
#include "packages/carcontroller/PlayerCarInput.h"

#include "engine/core/GameObject.h"
#include "packages/carcontroller/CarController.h"
#include "packages/virtualinput/VirtualInput.h"

namespace carcontroller {

void PlayerCarInput::Update() {
    auto* car = GetComponent<CarController>();
    if (car == nullptr) {
        return;
    }
    car->input.throttle = virtualinput::VirtualInput::GetAxis(throttleAxis);
    car->input.steering = virtualinput::VirtualInput::GetAxis(steeringAxis);
    car->input.handBrake = virtualinput::VirtualInput::GetButton(handBrakeButton);
}

} // namespace carcontroller
