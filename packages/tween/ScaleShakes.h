#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "packages/tween/Tween.h"

namespace tween {

// Scale effects that swing about the local scale found when they start and come back to it.
// They ease linearly unless told otherwise; `vibrato` is swings per second (at least two swings in
// all). Like the other transform tweens they take the transform as their target.

// Out by `punch` and back, each swing back going past the start by `elasticity` (0 to 1) of the
// last one, the swings shrinking to nothing.
Tween PunchScale(engine::Transform* transform, engine::Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);

// Random swings of up to `strength` on each axis; each turns back from the last one by up to
// `randomness` degrees away from straight back (0 to 180). With `fadeOut` they shrink to nothing.
// The directions come from the engine's seeded random source.
Tween ShakeScale(engine::Transform* transform, float duration, engine::Vector3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeScale(engine::Transform* transform, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

} // namespace tween
