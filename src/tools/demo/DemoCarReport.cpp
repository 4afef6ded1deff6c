/*
 * Logs the position, speed and skid-mark count of the CarController on the same object at
 * intervals of at least reportEvery.
 */
#include "src/tools/demo/DemoCarReport.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "packages/carcontroller/CarController.h"

namespace parkgame {

void DemoCarReport::Update() {
    auto* car = GetComponent<carcontroller::CarController>();
    sinceReport_ += engine::Time::deltaTime();
    if (car == nullptr || sinceReport_ < reportEvery) {
        return;
    }
    // Restarting from zero drops the overshoot: with reportEvery 2 and frames of 0.3 s, reports
    // come every 2.1 s.
    sinceReport_ = 0;
    const engine::Vector3 where = transform()->position();
    const int marks = car->skidmarks ? car->skidmarks->numMarks : 0;
    engine::Debug::Log(fmt::format("Demo: car at ({:.1f}, {:.1f}) driving {:.0f} km/h, {} skid-mark sections", where.x,
                                   where.z, car->speed(), marks));
}

} // namespace parkgame
