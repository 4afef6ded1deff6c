#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace tween {

// What a tween does at the end of each loop but the last.
enum class LoopType : std::uint8_t {
    Restart = 0,     // starts again from the start value
    Yoyo = 1,        // plays backwards to the start value, then forwards again
    Incremental = 2, // each loop goes on from where the last one ended, by the same change
};

// The loop count that never ends.
constexpr int endlessLoops = -1;

} // namespace tween

ENGINE_ENUM_NAMES(tween::LoopType, {tween::LoopType::Restart, "Restart"}, {tween::LoopType::Yoyo, "Yoyo"},
                  {tween::LoopType::Incremental, "Incremental"})
