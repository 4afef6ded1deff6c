#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Coroutine.h"
#include "packages/ads/AdTypes.h"
#include "packages/ads/AdsEvents.h"
#include "src/services/BannerShowOptions.h"

namespace parkgame {

// The game's only contact with the ads SDK: starts it once per run and listens to its events, keeps one
// banner with its last options, an interstitial that is loaded again after every close or failure, and a
// rewarded video whose completion runs at most once. Kept across scene loads; a later copy destroys itself.
//
// The banner is hidden while it is not wanted, waits while it is wanted and not loaded, shows once it is,
// and stays hidden while any object locks it. While a reload is under way, readiness still answers with the
// state of the banner before it.
//
// A failed load is tried again after a back-off that starts at kFirstRetryDelay seconds of real time and
// doubles up to kLongestRetryDelay, so an SDK without fill is not asked again every frame.
class IronSourceAdsManagers : public engine::Behaviour {
    ENGINE_COMPONENT(IronSourceAdsManagers, engine::Behaviour)
public:
    static constexpr float kFirstRetryDelay = 2;
    static constexpr float kLongestRetryDelay = 32;

    static inline bool isBannerWantShowNow = false;
    static inline bool bannerLoaded = false;
    static inline BannerShowOptions preBannerShowOptions;
    static inline engine::Ref<IronSourceAdsManagers> _instance;
    static inline bool firstInit = true;

    // The template of the object through which the SDK raises its events.
    std::shared_ptr<engine::Template> sdkEventsTemplate;
    std::string appKey;
    bool autoRefetchWhileFetchFail = true;
    bool showDebugLog = true;
    // Objects that keep the banner hidden while they exist; none is held twice.
    std::vector<engine::Ref<engine::GameObject>> lockBannerItems;
    bool inited = false;
    std::function<void()> rewardVideoCompleteCallBack;
    // Hears every log line as well (the ads test panel shows them).
    engine::Event<std::string> additionLogInfo;

    static void Describe(engine::TypeBuilder<IronSourceAdsManagers>& t) {
        t.field("sdkEventsTemplate", &IronSourceAdsManagers::sdkEventsTemplate)
            .field("appKey", &IronSourceAdsManagers::appKey)
            .field("autoRefetchWhileFetchFail", &IronSourceAdsManagers::autoRefetchWhileFetchFail)
            .field("showDebugLog", &IronSourceAdsManagers::showDebugLog)
            .field("lockBannerItems", &IronSourceAdsManagers::lockBannerItems);
        t.op("ShowBannerAd", static_cast<void (IronSourceAdsManagers::*)()>(&IronSourceAdsManagers::ShowBannerAd))
            .op("HideBannerAd", &IronSourceAdsManagers::HideBannerAd)
            .op("DestroyBannerAd", &IronSourceAdsManagers::DestroyBannerAd)
            .op("FetchBannerAd", &IronSourceAdsManagers::FetchBannerAd)
            .op("FetchIntrstitialAd", &IronSourceAdsManagers::FetchIntrstitialAd)
            .op("FetchAds", &IronSourceAdsManagers::FetchAds)
            .op("ShowInterstitialAds", &IronSourceAdsManagers::ShowInterstitialAds)
            .op("ShowInterstitialHouseAd", &IronSourceAdsManagers::ShowInterstitialHouseAd)
            .op("CompleteRewardVideo", &IronSourceAdsManagers::CompleteRewardVideo)
            .op("validateIntegration", &IronSourceAdsManagers::validateIntegration);
    }

    // The live wrapper: found in the loaded scenes, or made once from the template named after the class.
    // Null when neither gives one; every static operation below then answers as if nothing were there.
    static IronSourceAdsManagers* Instance();
    static bool IsInterstitialAdReady();
    static bool IsRewardAdReady();
    // The banner of these options has loaded.
    static bool IsBannerAdReady(const BannerShowOptions& options);
    static bool IsBannerAdReady();
    static bool IsWantShowShowBanner() { return isBannerWantShowNow; }
    static bool IsWaitingLoadingBanner();
    static bool IsInShowingBanner();
    static bool HasLockByItems();
    // A banner is wanted and this object is its only lock.
    static bool IsWaitingBySpecialItem(engine::GameObject* item);
    static ads::BannerPosition preBannerPosition() { return preBannerShowOptions.Position; }
    static PromotBannerType preBannerSize() { return preBannerShowOptions.Size; }
    // Hides the SDK banner and holds it hidden until the object unlocks it or is destroyed.
    static void LockBanner(engine::GameObject* item);
    // Releases the object's lock; the wanted banner shows again once no lock is left.
    static void UnLockBanner(engine::GameObject* item);
    static bool CompareShowOptions(const BannerShowOptions& first, const BannerShowOptions& second);
    static void CopyShowOptions(BannerShowOptions& target, const BannerShowOptions& source);
    // "Position,Size" by their names.
    static std::string GetOptionsInfo(const BannerShowOptions& options);
    static std::string GetTargetName() { return "IronSourceAdsManagers"; }
    static void RenameInstance();

    void ShowBannerAd(BannerShowOptions options);
    void ShowBannerAd();
    void LoadBanner(const BannerShowOptions& options, bool hide);
    void HideBannerAd();
    void DestroyBannerAd();
    // Loads the banner of the last options unless it is ready, leaving the wanted state as it was.
    void FetchBannerAd();
    void FetchIntrstitialAd();
    void FetchAds();
    void ShowInterstitialAds();
    void ShowInterstitialHouseAd();
    // Shows a rewarded video when one is available; the callback, replacing any earlier one, runs at the
    // first reward the SDK reports.
    void ShowRewardAd(std::function<void()> callback);
    void CompleteRewardVideo();
    void validateIntegration();
    bool CheckIsLockBanner();
    void ClearNullLockBannerItems();
    bool CheckIsOnlyLockBySpecialItem(engine::GameObject* item) const;
    // Writes a line of the wrapper's log, when its log is on.
    void Append(std::string_view text);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Retry {
        float nextDelay = kFirstRetryDelay;
        bool pending = false;
    };

    void Init();
    void RegisterListeners();
    template <class... Args, class Handler> void Listen(engine::Event<Args...>& event, Handler handler);
    void LogOn(engine::Event<>& event, std::string text);
    bool Holds(engine::GameObject* item) const;
    void RetryLater(Retry& retry, void (IronSourceAdsManagers::*fetch)());
    engine::Coroutine FetchAfter(float seconds, Retry& retry, void (IronSourceAdsManagers::*fetch)());

    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const ads::AdError& error);
    void InterstitialAdReadyEvent();
    void InterstitialAdShowFailEvent(const ads::AdError& error);
    void InterstitialAdLoadFailedEvent(const ads::AdError& error);
    void InterstitialAdClosedEvent();
    void RewardedVideoAdRewardedEvent(const ads::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const ads::AdError& error);
    void RewardedVideoAdClickedEvent(const ads::Placement& placement);
    void RewardedVideoAvailabilityChangedEvent(bool available);

    Retry bannerRetry_;
    Retry interstitialRetry_;
    std::vector<std::function<void()>> listenerRemovals_;
};

} // namespace parkgame
