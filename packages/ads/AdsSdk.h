#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "packages/ads/AdTypes.h"
#include "packages/ads/AdsEvents.h"
#include "packages/ads/AdsScript.h"

namespace ads {

// The banner as the SDK holds it. A banner exists from its load until it fails or is destroyed; display and
// hide set whether it is on screen once loaded, also while it is still loading.
struct BannerState {
    bool exists = false;
    bool loaded = false;
    bool visible = false;
    BannerSize size;
    BannerPosition position = BannerPosition::Top;

    bool showing() const { return loaded && visible; }
};

// One call the game made, as the call log keeps it.
struct AdsCall {
    std::string operation;
    std::string arguments;
    int frame = 0;
    double realtime = 0;
};

// The ads mediation SDK, headless. Its calls take effect at once; what they lead to (a load that fills or
// fails, an ad that opens and closes, a reward) comes back as events, queued and raised on the main thread
// by the event receiver in a later frame, once the script's delay has passed. Engine::Reset gives a fresh,
// uninitialised SDK with no listeners, events or calls.
class AdsSdk {
public:
    static void SetClientSideCallbacks(bool enabled);
    // The device's advertising identifier.
    static std::string GetAdvertiserId();
    // Starts the SDK once per run, for the ad units named. Without a script from a test, the script file of
    // the data folder is read first. An empty app key is an error and starts nothing.
    static void Init(std::string_view appKey, const std::vector<std::string>& adUnits);
    static void SetAdaptersDebug(bool enabled);
    // Writes to the log whether the app key and the ad units are in place.
    static void ValidateIntegration();

    // A load while one is under way or an ad is waiting to be shown changes nothing.
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    // A shown interstitial is used up; the next one needs a load.
    static void ShowInterstitial();

    // Replaces any banner by a new one, shown once loaded unless hidden before.
    static void LoadBanner(const BannerSize& size, BannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();

    // Rewarded videos load by themselves: at start, after each show and when a script is set.
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    static void OnApplicationPause(bool paused);

    static SdkEvents& events();
    // Raises the events that are due: queued in an earlier frame, with their delay passed. The event
    // receiver calls it once a frame.
    static void DeliverDueEvents();

    // What tests and headless runs control.
    static void SetScript(const AdsScript& script);
    // Reads a script file; a missing or damaged one is reported and the script stays as it was.
    static bool LoadScript(const std::filesystem::path& file);
    static const AdsScript& script();
    // Queues any event, as if the SDK had raised it.
    static void Send(const AdsEvent& event, double delay = 0);

    // What tests read.
    static const std::vector<AdsCall>& calls();
    static int CallCount(std::string_view operation);
    static std::size_t pendingEventCount();
    static bool initialized();
    static const std::string& appKey();
    static const std::vector<std::string>& adUnits();
    static bool clientSideCallbacks();
    static bool adaptersDebug();
    static bool paused();
    static const BannerState& banner();
    static bool interstitialLoading();

    static void Reset();
};

} // namespace ads
