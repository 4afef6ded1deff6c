#pragma once

#include "engine/core/TypeInfo.h"
#include "packages/ads/AdTypes.h"
#include "src/promo/PromotBannerType.h"

namespace parkgame {

// Where the ads SDK banner stands and what kind it is. Data files set it as
// {"Position": "Bottom", "Size": "Banner"}.
struct BannerShowOptions {
    ads::BannerPosition Position = ads::BannerPosition::Top;
    PromotBannerType Size = PromotBannerType::SmartBanner;

    BannerShowOptions() = default;
    BannerShowOptions(ads::BannerPosition position, PromotBannerType size) : Position(position), Size(size) {}

    // The SDK's standard size for Banner, its smart (screen-wide) size for SmartBanner.
    ads::BannerSize GetBannerSize() const;

    static void Describe(engine::RecordBuilder<BannerShowOptions>& record) {
        record.field("Position", &BannerShowOptions::Position).field("Size", &BannerShowOptions::Size);
    }
};

} // namespace parkgame
