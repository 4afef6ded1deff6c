#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "packages/ads/AdTypes.h"

namespace ads {

// How one kind of ad behaves: whether loads fill, how long they take, how long a shown ad stays up, and the
// errors of failing loads and shows. Times are seconds of real time; 0 means the next frame.
struct AdScript {
    bool fill = true;
    double delay = 0;
    double showDuration = 0;
    AdError loadFailure = NoFillError();
    // When set, every show fails with it.
    std::optional<AdError> showFailure;
};

// The behaviour of the whole SDK, as tests and the data folder's script file give it.
struct AdsScript {
    AdScript banner;
    AdScript interstitial;
    AdScript rewardedVideo;
    Placement reward{"DefaultRewardedVideo", "Coins", 1};

    // The script file in the data folder, read when the SDK starts unless a test gave a script.
    static constexpr const char* kDataFile = "ads/script.json";

    // Reads a script from its JSON text. Text that is no JSON object is reported and gives nothing; a member
    // of the wrong kind is reported with its place and keeps its default; an unknown member is a warning.
    static std::optional<AdsScript> Parse(std::string_view json, std::string_view where);
};

} // namespace ads
