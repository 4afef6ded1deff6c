/*
 * Passes the player's axes and button to the car controller on the same object each frame, and
 * logs the car's position and speed at intervals. Without a controller, Update does nothing.
 */
#include "app/parkgame/demo/DemoCarDriver.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "packages/carcontroller/CarController.h"

namespace parkgame {

void DemoCarDriver::Update() {
    auto* car = GetComponent<carcontroller::CarController>();
    if (car == nullptr) {
        return;
    }
    car->input.throttle = engine::Input::GetAxis("Vertical");
    car->input.steering = engine::Input::GetAxis("Horizontal");
    car->input.handBrake = engine::Input::GetButton("Jump");
    sinceReport_ += engine::Time::deltaTime();
    if (sinceReport_ < reportEvery) {
        return;
    }
    // The time over the interval is dropped: with frames of 0.3 s and an interval of 2, reports
    // come every 2.1 s.
    sinceReport_ = 0;
    const engine::Vector3 where = transform()->position();
    engine::Debug::Log(
        fmt::format("Demo: car at ({:.1f}, {:.1f}) driving {:.0f} km/h", where.x, where.z, car->speed()));
}

} // namespace parkgame
