/*
 * Carries the chosen edge and banner type, defaulting to Top and Banner, and lists both for a
 * builder.
 */
#pragma once

#include "engine/core/EnumNames.h"
#include "src/promo/PromotBannerType.h"

namespace parkgame {

enum class PromotBannerPosition { Top = 0, Botton = 1 };

// Where the house banner shows and how large.
struct PromotBannerShowOptions {
    PromotBannerPosition Position = PromotBannerPosition::Top;
    PromotBannerType Size = PromotBannerType::Banner;

    template <class Builder> static void Describe(Builder& b) {
        b.field("Position", &PromotBannerShowOptions::Position).field("Size", &PromotBannerShowOptions::Size);
    }
};

} // namespace parkgame

// The text form is Botton, spelled like the enumerator, so text naming this value must use it too.
ENGINE_ENUM_NAMES(parkgame::PromotBannerPosition, {parkgame::PromotBannerPosition::Top, "Top"},
                  {parkgame::PromotBannerPosition::Botton, "Botton"})
