/*
 * Casts a ray at intervals, compares the name of what it hit with the last one and logs only a
 * change.
 */
#include "src/tools/demo/DemoProbe.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace parkgame {

void DemoProbe::Update() {
    sinceCast_ += engine::Time::deltaTime();
    if (sinceCast_ < interval) {
        return;
    }
    sinceCast_ = 0;
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, distance, mask,
                                                engine::QueryTriggerInteraction::Ignore);
    const std::string seen = found ? hit.transform()->name() : std::string();
    // An empty name stands for no hit. As seen_ starts empty, a first cast that meets nothing logs
    // nothing, and a changed distance alone is not reported.
    if (seen == seen_) {
        return;
    }
    seen_ = seen;
    engine::Debug::Log(found ? fmt::format("Demo: {} sees {} {:.1f} m away", gameObject()->name(), seen, hit.distance)
                             : fmt::format("Demo: {} sees nothing", gameObject()->name()));
}

} // namespace parkgame
