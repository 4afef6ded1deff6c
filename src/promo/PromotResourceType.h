#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// The kinds of file a promoted game offers. The numbers are the ones the promotion server uses.
enum class PromotResourceType {
    Icon = 0,
    InterstitialHouseAd = 1,
    RectangleHouseAd = 2,
    FullScreenHouseAd = 3,
    ShortVideo = 4
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::PromotResourceType, {parkgame::PromotResourceType::Icon, "Icon"},
                  {parkgame::PromotResourceType::InterstitialHouseAd, "InterstitialHouseAd"},
                  {parkgame::PromotResourceType::RectangleHouseAd, "RectangleHouseAd"},
                  {parkgame::PromotResourceType::FullScreenHouseAd, "FullScreenHouseAd"},
                  {parkgame::PromotResourceType::ShortVideo, "ShortVideo"})
