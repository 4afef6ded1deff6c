/*
 * Picks the road that follows on at random from the listed segments, or gives null when none is
 * listed.
 */
#include "src/game/TrafficPointInfo.h"

#include "engine/platform/Random.h"

namespace parkgame {

spline::Spline* TrafficPointInfo::GetNextPath() const {
    if (nextSegments.empty()) {
        return nullptr;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(nextSegments.size()));
    return nextSegments[static_cast<std::size_t>(pick)].spline.get();
}

} // namespace parkgame
