#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// The kinds of banner, shared by the house banners and the ads SDK banner.
enum class PromotBannerType { SmartBanner = 0, Banner = 1 };

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::PromotBannerType, {parkgame::PromotBannerType::SmartBanner, "SmartBanner"},
                  {parkgame::PromotBannerType::Banner, "Banner"})
