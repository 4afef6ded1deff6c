/*
 * Follows which cubes are inside the trigger, ignoring colliders with another name. Enter and exit
 * keep the count, the list in order of entry and the target together, and ParkArea reads the count
 * and the target.
 */
#include "src/game/ParkTriger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace parkgame {

void ParkTriger::OnTriggerEnter(engine::Collider* other) {
    if (other->gameObject()->name() != kParkCube) {
        return;
    }
    ++hitCount;
    inside_.emplace_back(other->transform());
    target = other->transform();
}

void ParkTriger::OnTriggerExit(engine::Collider* other) {
    if (other->gameObject()->name() != kParkCube) {
        return;
    }
    --hitCount;
    engine::Transform* leaving = other->transform();
    auto found = std::find_if(inside_.begin(), inside_.end(),
                              [leaving](const engine::Ref<engine::Transform>& cube) { return cube.get() == leaving; });
    if (found != inside_.end()) {
        inside_.erase(found);
    }
    // Also drops cubes that were destroyed while inside, so the target taken from the end of the
    // list is a live one.
    std::erase_if(inside_, [](const engine::Ref<engine::Transform>& cube) { return !cube; });
    // With two cars inside, the one that stays is the target, never the one that left.
    target = inside_.empty() ? engine::Ref<engine::Transform>() : inside_.back();
}

} // namespace parkgame
