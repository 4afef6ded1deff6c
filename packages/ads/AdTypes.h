#pragma once

#include <string>

#include "engine/core/EnumNames.h"

namespace ads {

// Where a banner stands on the screen.
enum class BannerPosition { Top = 0, Bottom = 1 };

// The shape of a banner. A smart banner is as wide as the screen, so it has no fixed width.
struct BannerSize {
    std::string description;
    int width = 0;
    int height = 0;
    bool adaptive = false;

    static BannerSize Banner() { return {"Banner", 320, 50, false}; }
    static BannerSize Smart() { return {"Smart", 0, 50, true}; }

    bool operator==(const BannerSize&) const = default;
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string description;

    bool operator==(const AdError&) const = default;
};

// The placement a rewarded video played in, with the reward it gives.
struct Placement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;

    bool operator==(const Placement&) const = default;
};

// The errors the SDK gives when the script names none.
inline AdError NoFillError() {
    return {1001, "No fill"};
}
inline AdError NotReadyError() {
    return {1002, "No ad is ready to show"};
}
inline AdError NotInitialisedError() {
    return {1003, "The SDK was not initialised for this ad unit"};
}

// The names the SDK knows its ad units by.
inline constexpr const char* kRewardedVideoUnit = "rewardedvideo";
inline constexpr const char* kInterstitialUnit = "interstitial";
inline constexpr const char* kBannerUnit = "banner";

} // namespace ads

ENGINE_ENUM_NAMES(ads::BannerPosition, {ads::BannerPosition::Top, "Top"}, {ads::BannerPosition::Bottom, "Bottom"})
