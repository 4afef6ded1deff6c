#pragma once

#include <glm/geometric.hpp>

#include "engine/core/Types.h"

namespace parkgame {

// The distance between two points seen from above: heights do not count.
inline float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

} // namespace parkgame
