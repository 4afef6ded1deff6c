#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "src/promo/PromotBannerShowOptions.h"
#include "src/services/AppInfos.h"
#include "src/services/BannerShowOptions.h"
#include "src/services/MoreGameDialogType.h"
#include "src/services/PublisherInfos.h"
#include "src/services/SDKComponent.h"

namespace parkgame {

class SDKBannerAdComponent;

// The one facade through which the game reaches advertising and the store pages. It lives for the whole run
// and a later copy destroys itself. When it wakes it reads the saved banner and interstitial switches and
// makes sure the analytics start-up object and the ads wrapper exist.
//
// An interstitial comes from the first ready source: the ads SDK's, then a rewarded video standing in for it.
// A source is counted under the caller's menu name even while the interstitial switch is off; it is then not
// shown. A rewarded video's result goes to the component that asked for it last.
//
// The hub normally comes from its template, which carries the store and publisher links. A hub made without
// it has none: its link operations report that and open nothing.
class SDKManager : public engine::Behaviour {
    ENGINE_COMPONENT(SDKManager, engine::Behaviour)
public:
    enum class InterstitialAdsType { InterstitialHouseAd = 0, InterstitialAd = 1, FullScreenInterstitialHouseAd = 2 };

    static constexpr const char* kBannerSwitchKey = "IsBannerOpen";
    static constexpr const char* kInterstitialSwitchKey = "IsInterstitialOpen";

    static inline engine::Ref<SDKManager> instance;
    // The accessor may still make the hub; cleared by the first find or creation.
    static inline bool firstInit = true;

    // The re-detection flag that the one-argument ShowInterstitialAds passes on.
    bool showHouseAdWhileNoInterstitialAds = false;
    // While off, the ads SDK banner is neither loaded nor shown.
    bool isAdmobBannerOpen = true;
    // While off, no interstitial shows and no rewarded video stands in for one.
    bool isAdmobInterstitialOpen = true;
    engine::Ref<PublisherInfos> publisherInfos;
    engine::Ref<AppInfos> appInfos;
    // The receiver of the rewarded video asked for last.
    engine::Ref<SDKComponent> rewardResultMessTarget;
    // The object of the banner component that forces the house banner.
    engine::Ref<engine::GameObject> specialPromotBannerOptionBanenr;

    static void Describe(engine::TypeBuilder<SDKManager>& t);

    // The live hub: found in the loaded scenes, or made once from the template named after the class (a new
    // object without it). Null once that hub is gone.
    static SDKManager* Instance();
    // Shows the first ready source, counting it under the menu name when there is one.
    static void ShowInterstitialAdByCheckAllAdTypes(bool ignoreMoreGameList, std::string_view menuAnalyticsName,
                                                    bool allowUseRewardAdForInterstitial);
    void ShowInterstitialAds(InterstitialAdsType adType);
    void ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType);
    // Chooses the source again by what is ready now.
    InterstitialAdsType DetectTargetAdType(InterstitialAdsType sourceAdType);
    // The choice of DetectTargetAdType from the three readiness values. When it falls on a house kind, `draw`
    // gives a whole number from 0 to 99, and 50 or less swaps to the other house kind when that one is ready.
    static InterstitialAdsType ChooseAdType(InterstitialAdsType sourceAdType, bool interstitialAdReady,
                                            bool houseAdReady, bool fullScreenHouseAdReady,
                                            const std::function<int()>& draw);
    bool IsInterstitialAdReady();
    bool IsInterstitialHouseAdReady();
    bool IsFullScreenInterstitialHouseAdReady();
    bool IsRewardAdReady();
    // Keeps the receiver, which may be null, and asks for a rewarded video.
    void WatchRewardAd(SDKComponent* target);
    void WatchRewardAdComplete();
    void FreashSDKComponents();
    // There are no preloaded interstitial pictures: always false, with both results empty.
    static bool GetPreLoadInterstitialAdsInfo(std::shared_ptr<engine::Texture2D>& picture, std::string& link);
    void ShowGameRatePage();
    bool IsRatemeDisabled();
    void ResetRateme();
    std::string GetGameMarketUrl();
    void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, std::string_view keyWrod);
    void GoToPublisherPage();
    void OpenGameList(MoreGameDialogType moreGameDialogType);
    static bool CheckMoreGameHadLoadPromot(MoreGameDialogType dialogType);
    void OpenTwitter();
    void OpenFacebook();

    // The ads SDK banner. Loading and showing wait for the banner switch; hiding and destroying do not.
    void LoadBannerAd(const BannerShowOptions& options, bool hide);
    void ShowBannerAd(const BannerShowOptions& options);
    // Without options the wrapper's last options serve.
    void LoadBannerAd(bool hide);
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    bool IsBannerAdReady(const BannerShowOptions& options);
    bool IsBannerAdReady();
    // A lock on the ads banner also hides the house banner.
    static void LockBanner(engine::GameObject* item);
    static void UnLockBanner(engine::GameObject* item);
    void AddSpecialPromotBannerOptionComponent(SDKBannerAdComponent* component);
    void RemoveSpecialPromotBannerOptionComponent(SDKBannerAdComponent* component);
    // The frame's choice between the ads banner and the house banner; it builds no text and allocates nothing.
    static void CheckPromotBannerState(engine::GameObject* specialItem);
    // Copies the ads banner's position and size into the house options; false when either changed.
    static bool CheckBannerOptions(ads::BannerPosition position, PromotBannerType size,
                                   PromotBannerShowOptions& houseOptions);

    void Awake() override;
    void Update() override;
    void Reset() override;

private:
    static SDKManager* Create();
    void ReadSwitches();
    AppInfos* RequireAppInfos(std::string_view operation) const;
    PublisherInfos* RequirePublisherInfos(std::string_view operation) const;
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::SDKManager::InterstitialAdsType,
                  {parkgame::SDKManager::InterstitialAdsType::InterstitialHouseAd, "InterstitialHouseAd"},
                  {parkgame::SDKManager::InterstitialAdsType::InterstitialAd, "InterstitialAd"},
                  {parkgame::SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd,
                   "FullScreenInterstitialHouseAd"})
