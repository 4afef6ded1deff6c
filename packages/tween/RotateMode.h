#pragma once

#include "engine/core/EnumNames.h"

namespace tween {

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast = 0,          // each angle takes the shorter way round, never a whole turn
    FastBeyond360 = 1, // the angles move by the plain difference, so 360 makes a whole turn
    WorldAxisAdd = 2,  // the angles are added to the rotation about the world axes
    LocalAxisAdd = 3,  // the angles are added to the rotation about the object's own axes
};

} // namespace tween

ENGINE_ENUM_NAMES(tween::RotateMode, {tween::RotateMode::Fast, "Fast"},
                  {tween::RotateMode::FastBeyond360, "FastBeyond360"},
                  {tween::RotateMode::WorldAxisAdd, "WorldAxisAdd"}, {tween::RotateMode::LocalAxisAdd, "LocalAxisAdd"})
