#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "packages/tween/RotateMode.h"
#include "packages/tween/Tween.h"

namespace tween {

// Tweens of a transform. Each takes the transform as its target, so the operations by target
// reach it and it stops, untouched, when the transform's object is destroyed. A null transform is
// reported and gives an empty handle.

// World position, and one of its axes.
Tween Move(engine::Transform* transform, engine::Vector3 to, float duration);
Tween MoveX(engine::Transform* transform, float to, float duration);
Tween MoveY(engine::Transform* transform, float to, float duration);
Tween MoveZ(engine::Transform* transform, float to, float duration);
// Local position, and one of its axes.
Tween MoveLocal(engine::Transform* transform, engine::Vector3 to, float duration);
Tween MoveLocalX(engine::Transform* transform, float to, float duration);
Tween MoveLocalY(engine::Transform* transform, float to, float duration);
Tween MoveLocalZ(engine::Transform* transform, float to, float duration);

// World or local rotation to Euler angles in degrees (or by them, in the adding modes).
Tween Rotate(engine::Transform* transform, engine::Vector3 eulerAngles, float duration,
             RotateMode mode = RotateMode::Fast);
Tween RotateLocal(engine::Transform* transform, engine::Vector3 eulerAngles, float duration,
                  RotateMode mode = RotateMode::Fast);
// Turns the transform to look at a world point, as seen from where it stands now, with `up` as near
// the top as it can be. Looking at its own position keeps the rotation it has.
Tween LookAt(engine::Transform* transform, engine::Vector3 worldPoint, float duration, engine::Vector3 up = {0, 1, 0});

// Local scale, and all three axes to one value.
Tween Scale(engine::Transform* transform, engine::Vector3 to, float duration);
Tween Scale(engine::Transform* transform, float to, float duration);

} // namespace tween
