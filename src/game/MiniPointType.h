#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// What a minimap marker stands for: the player, whom the map follows, or anything else.
enum class MiniPointType { Player = 0, Other = 1 };

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::MiniPointType, {parkgame::MiniPointType::Player, "Player"},
                  {parkgame::MiniPointType::Other, "Other"})
