#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// The stores a promoted game can come from. The numbers are the ones the promotion server uses.
enum class PromotPlatformType { Unknown = -1, Android = 0, IOS = 1, Android_TapTap = 2 };

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::PromotPlatformType, {parkgame::PromotPlatformType::Unknown, "Unknown"},
                  {parkgame::PromotPlatformType::Android, "Android"}, {parkgame::PromotPlatformType::IOS, "IOS"},
                  {parkgame::PromotPlatformType::Android_TapTap, "Android_TapTap"})
