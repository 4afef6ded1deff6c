#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace tween {

// Where in the frame a tween advances.
enum class UpdateType : std::uint8_t {
    Normal = 0, // after Update, delayed calls and coroutines, once a frame
    Fixed = 1,  // in each fixed step, after the physics, by the fixed step
};

} // namespace tween

ENGINE_ENUM_NAMES(tween::UpdateType, {tween::UpdateType::Normal, "Normal"}, {tween::UpdateType::Fixed, "Fixed"})
