#pragma once

#include "engine/core/Types.h"

namespace engine {

// The game's random source: one seeded sequence, so that a run repeats exactly. Engine::Reset
// seeds it again with defaultSeed.
class Random {
public:
    static constexpr int defaultSeed = 0;

    static void InitState(int seed);
    // A whole number from min up to but not including maxExclusive; min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // A number from min to max, both ends included.
    static float Range(float min, float max);
    // A number from 0 to 1, both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Every rotation equally likely.
    static Quaternion rotation();
};

} // namespace engine
