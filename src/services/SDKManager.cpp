/*
 * Gives the game one place to ask for ads, rate pages, publisher links and more-games pages.
 * Instance finds or creates the hub, and Awake makes it persistent, reads the saved ad switches
 * and starts the services it relies on. Ad requests pass through readiness checks and go either to
 * IronSourceAdsManagers or, for house ads, to VelmoriaManagers. Page requests prefer the addresses
 * the promotion manager has received and fall back to AppInfos and PublisherInfos.
 */
#include "src/services/SDKManager.h"

#include <vector>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/FirebaseSington.h"
#include "src/services/IronSourceAdsManagers.h"
#include "src/shell/AppVersionAction.h"

namespace parkgame {

namespace {

using AdType = SDKManager::InterstitialAdsType;

// Serves both as the template's resource name and as the object's name.
constexpr const char* kTargetName = "SDKManager";
// Draws of 0 to 99 up to this one swap the two house kinds: 51 chances in 100.
constexpr int kLastSwappingDraw = 50;

// Allows the hub to be created again after a reset; otherwise firstInit would stay false from the
// earlier run and Instance could return null.
const engine::SystemRegistration resetRegistration(engine::Stage::Reset, 0, [] { SDKManager::firstInit = true; });

float GameTime() {
    return engine::Time::time();
}

bool IsHouseKind(AdType type) {
    return type == AdType::InterstitialHouseAd || type == AdType::FullScreenInterstitialHouseAd;
}

// The table of DetectTargetAdType, before the swap between the house kinds.
AdType PreferredAdType(AdType source, bool interstitialAd, bool houseAd, bool fullScreenHouseAd) {
    // Each case tries the wanted kind first, then the others in a fixed order. With nothing ready,
    // the wanted kind comes back unchanged.
    switch (source) {
    // Order: network interstitial, house, full-screen house.
    case AdType::InterstitialAd:
        if (interstitialAd) {
            return AdType::InterstitialAd;
        }
        if (houseAd) {
            return AdType::InterstitialHouseAd;
        }
        return fullScreenHouseAd ? AdType::FullScreenInterstitialHouseAd : AdType::InterstitialAd;
    // Order: house, full-screen house, network interstitial.
    case AdType::InterstitialHouseAd:
        if (houseAd) {
            return AdType::InterstitialHouseAd;
        }
        if (fullScreenHouseAd) {
            return AdType::FullScreenInterstitialHouseAd;
        }
        return interstitialAd ? AdType::InterstitialAd : AdType::InterstitialHouseAd;
    // Order: full-screen house, house, network interstitial. The branches test the house ad first
    // but give this same order.
    case AdType::FullScreenInterstitialHouseAd:
        if (houseAd) {
            return fullScreenHouseAd ? AdType::FullScreenInterstitialHouseAd : AdType::InterstitialHouseAd;
        }
        if (!fullScreenHouseAd && interstitialAd) {
            return AdType::InterstitialAd;
        }
        return AdType::FullScreenInterstitialHouseAd;
    }
    // Reached only by a value outside the three kinds, which passes through unchanged.
    return source;
}

} // namespace

void SDKManager::Describe(engine::TypeBuilder<SDKManager>& t) {
    t.field("showHouseAdWhileNoInterstitialAds", &SDKManager::showHouseAdWhileNoInterstitialAds)
        .field("isAdmobBannerOpen", &SDKManager::isAdmobBannerOpen)
        .field("isAdmobInterstitialOpen", &SDKManager::isAdmobInterstitialOpen)
        .field("publisherInfos", &SDKManager::publisherInfos)
        .field("appInfos", &SDKManager::appInfos);
    t.op("WatchRewardAdComplete", &SDKManager::WatchRewardAdComplete)
        .op("FreashSDKComponents", &SDKManager::FreashSDKComponents)
        .op("ShowGameRatePage", &SDKManager::ShowGameRatePage)
        .op("ResetRateme", &SDKManager::ResetRateme)
        .op("GoToPublisherPage", &SDKManager::GoToPublisherPage)
        .op("OpenTwitter", &SDKManager::OpenTwitter)
        .op("OpenFacebook", &SDKManager::OpenFacebook);
}

SDKManager* SDKManager::Instance() {
    if (!instance) {
        // A hub already placed in a scene is preferred, and finding one uses up the right to
        // create another.
        instance = engine::Objects::FindObjectOfType<SDKManager>();
        if (instance) {
            firstInit = false;
        }
    }
    // Creation happens at most once until the next reset, so a late call after the hub is
    // destroyed gets null instead of a new hub. Callers must therefore test the result.
    if (!instance && firstInit) {
        // Cleared before Create, so that a nested call to Instance during creation cannot start a
        // second one.
        firstInit = false;
        instance = Create();
        instance->gameObject()->setName(kTargetName);
    }
    return instance.get();
}

SDKManager* SDKManager::Create() {
    engine::Ref<engine::GameObject> object;
    if (auto made = engine::Resources::Load<engine::Template>(kTargetName)) {
        object = engine::Object::Instantiate(made);
    }
    // Both a missing template and a failed instantiation end here, with a bare object instead.
    if (!object) {
        engine::Debug::LogError(std::string("There is no usable template \"") + kTargetName +
                                "\"; the hub runs without its store and publisher links");
        object = engine::GameObject::Create(kTargetName);
    }
    SDKManager* hub = object->GetComponent<SDKManager>();
    // The component is added when the object lacks it, as the bare object does, so the result is
    // not null.
    return hub != nullptr ? hub : object->AddComponent<SDKManager>();
}

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(bool ignoreMoreGameList, std::string_view menuAnalyticsName,
                                                     bool allowUseRewardAdForInterstitial) {
    // Offers at most one thing per call, in this order: network interstitial, more-games panel,
    // house interstitial, rewarded video. A later step is tried only when the earlier ones are not
    // ready or not allowed.
    SDKManager* hub = Instance();
    if (hub == nullptr) {
        engine::Debug::LogError("ShowInterstitialAdByCheckAllAdTypes: there is no SDK hub");
        return;
    }
    if (hub->IsInterstitialAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "interstitial popup times {0}");
        // Passing false keeps the kind that was just found ready; detection could otherwise pick
        // again.
        hub->ShowInterstitialAds(AdType::InterstitialAd, false);
        return;
    }
    // A null panel stands both for "ignored by the caller" and for "not available", so one test
    // covers both.
    PromotMoreGamesList* panel = ignoreMoreGameList ? nullptr : PromotMoreGamesList::Instance();
    if (panel != nullptr && panel->readyToShow()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "house-ad page popup times {0}");
        panel->ShowAndCheckRightNow(nullptr, nullptr);
        return;
    }
    const bool houseAd = hub->IsInterstitialHouseAdReady();
    if (houseAd || hub->IsFullScreenInterstitialHouseAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "house interstitial popup times {0}");
        // The plain house ad wins when both house kinds are ready, and the random swap is
        // bypassed.
        hub->ShowInterstitialAds(houseAd ? AdType::InterstitialHouseAd : AdType::FullScreenInterstitialHouseAd, false);
        return;
    }
    // The interstitial switch is tested here because WatchRewardAd, unlike ShowInterstitialAds,
    // does not test it.
    if (hub->isAdmobInterstitialOpen && allowUseRewardAdForInterstitial && hub->IsRewardAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "reward interstitial popup times {0}");
        // With a null target, no component is told of a reward.
        hub->WatchRewardAd(nullptr);
    }
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType) {
    // Uses the hub's configured setting to decide whether another kind may replace the wanted one.
    ShowInterstitialAds(adType, showHouseAdWhileNoInterstitialAds);
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType) {
    engine::Debug::Log(engine::text::Format(
        "ShowInterstitialAds : {0} --> ad type :{1}, interstital Ad State: {2}, autoDetectAdStateAndChangeType:{3}, "
        "--> Time : {4}",
        isAdmobInterstitialOpen, engine::EnumToString(adType), IsInterstitialAdReady(), autoDetectAdStateAndChangeType,
        GameTime()));
    // This switch stops house interstitials as well as network ones.
    if (!isAdmobInterstitialOpen) {
        return;
    }
    if (autoDetectAdStateAndChangeType) {
        // Must come before the kind is tested below, since detection can turn a network request
        // into a house one or the reverse.
        adType = DetectTargetAdType(adType);
    }
    // House interstitials are shown by the cross-promotion manager while it promotes.
    if (adType != InterstitialAdsType::InterstitialAd) {
        // Reads the existing manager without asking Instance() for one; with no manager the
        // request ends quietly.
        VelmoriaManagers* promotion = VelmoriaManagers::_instance.get();
        if (promotion == nullptr || !promotion->enablePromot()) {
            return;
        }
        if (adType == InterstitialAdsType::InterstitialHouseAd) {
            promotion->ShowInterstitialAds();
        } else {
            promotion->ShowFullScreenInterstitialAds();
        }
        return;
    }
    if (IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance()) {
        wrapper->ShowInterstitialAds();
    }
}

SDKManager::InterstitialAdsType SDKManager::DetectTargetAdType(InterstitialAdsType sourceAdType) {
    // Readiness is read once, so the choice and the log line below describe the same state.
    bool interstitialAd = IsInterstitialAdReady();
    bool houseAd = IsInterstitialHouseAdReady();
    bool fullScreenHouseAd = IsFullScreenInterstitialHouseAdReady();
    // The draw is handed over as a function and runs only if ChooseAdType needs it.
    InterstitialAdsType target = ChooseAdType(sourceAdType, interstitialAd, houseAd, fullScreenHouseAd,
                                              [] { return engine::Random::Range(0, 100); });
    engine::Debug::Log(engine::text::Format(
        "DetectTargetAdType: Ad State {0}, {1}, {2}, SourceType{3}, TargetType {4} -- -> Time : {5}", interstitialAd,
        houseAd, fullScreenHouseAd, engine::EnumToString(sourceAdType), engine::EnumToString(target), GameTime()));
    return target;
}

SDKManager::InterstitialAdsType SDKManager::ChooseAdType(InterstitialAdsType sourceAdType, bool interstitialAdReady,
                                                         bool houseAdReady, bool fullScreenHouseAdReady,
                                                         const std::function<int()>& draw) {
    // Takes readiness and the draw from outside, so its result depends on its arguments alone.
    InterstitialAdsType target =
        PreferredAdType(sourceAdType, interstitialAdReady, houseAdReady, fullScreenHouseAdReady);
    // For a wanted network ad that is not ready while both house kinds are, the preferred kind is
    // the plain house ad: a draw of 50 swaps it to full screen, and a draw of 51 keeps it. A
    // network target returns before anything is drawn.
    if (!IsHouseKind(target) || draw() > kLastSwappingDraw) {
        return target;
    }
    // A swap needs the other house kind to be ready; otherwise the preferred kind stays.
    if (target == InterstitialAdsType::FullScreenInterstitialHouseAd && houseAdReady) {
        return InterstitialAdsType::InterstitialHouseAd;
    }
    if (target == InterstitialAdsType::InterstitialHouseAd && fullScreenHouseAdReady) {
        return InterstitialAdsType::FullScreenInterstitialHouseAd;
    }
    return target;
}

bool SDKManager::IsInterstitialAdReady() {
    return IronSourceAdsManagers::IsInterstitialAdReady();
}

bool SDKManager::IsInterstitialHouseAdReady() {
    // A missing manager counts as "not ready", and the question does not create one.
    VelmoriaManagers* promotion = VelmoriaManagers::_instance.get();
    return promotion != nullptr && promotion->IsPromotInterstitialReady();
}

bool SDKManager::IsFullScreenInterstitialHouseAdReady() {
    VelmoriaManagers* promotion = VelmoriaManagers::_instance.get();
    return promotion != nullptr && promotion->IsPromotFullScreenInterstitialReady();
}

bool SDKManager::IsRewardAdReady() {
    return IronSourceAdsManagers::IsRewardAdReady();
}

void SDKManager::WatchRewardAd(SDKComponent* target) {
    // Stored before the video is requested, because the completion callback reads it. A later
    // request replaces the target.
    rewardResultMessTarget = target;
    IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance();
    if (wrapper == nullptr) {
        engine::Debug::LogError("WatchRewardAd: there is no ads wrapper to show a rewarded video");
        return;
    }
    // The video may end after the hub is gone, so the callback holds a handle.
    engine::Ref<SDKManager> self(this);
    wrapper->ShowRewardAd([self] {
        if (self) {
            self->WatchRewardAdComplete();
        }
    });
}

void SDKManager::WatchRewardAdComplete() {
    // Covers a request made without a target.
    if (!rewardResultMessTarget) {
        engine::Debug::LogError("Null Error rewardResultMessTarget" + engine::text::ToString(GameTime()));
        return;
    }
    rewardResultMessTarget->OnRewardAdCompleted();
}

void SDKManager::FreashSDKComponents() {
    // Handles, so that a receiver that a refresh before it destroys is skipped.
    std::vector<engine::Ref<SDKComponent>> receivers;
    // The receivers are collected before any is refreshed, so changes made by a refresh do not
    // disturb the walk.
    for (SDKComponent* receiver : engine::Objects::FindObjectsOfType<SDKComponent>()) {
        receivers.emplace_back(receiver);
    }
    for (const engine::Ref<SDKComponent>& receiver : receivers) {
        // Tested when each receiver's turn comes, so one that an earlier refresh disabled is
        // skipped.
        if (receiver && receiver->isActiveAndEnabled()) {
            receiver->FreashData();
        }
    }
}

bool SDKManager::GetPreLoadInterstitialAdsInfo(std::shared_ptr<engine::Texture2D>& picture, std::string& link) {
    // Both outputs are cleared, so the caller keeps no picture or link from an earlier call.
    picture.reset();
    link.clear();
    return false;
}

void SDKManager::ShowGameRatePage() {
    VelmoriaManagers* promotion = VelmoriaManagers::Instance();
    // Fetched before the branch because both paths use it; when it is missing, the error is logged
    // once and the promotion manager's page can still open.
    AppInfos* infos = RequireAppInfos("ShowGameRatePage");
    // Until the promotion server has named the game's page, the configured one opens.
    if (promotion == nullptr || promotion->promotFlag->game_url.empty()) {
        if (infos != nullptr) {
            infos->ShowGameRatePage();
        }
        return;
    }
    if (infos != nullptr) {
        // This path does not go through AppInfos::ShowGameRatePage, so rating is marked as
        // disabled here. RatemeLevelHandler asks IsRatemeDisabled before it prompts.
        infos->setIsRatemeDisabled(true);
    }
    promotion->OpenGameMarketPage();
}

bool SDKManager::IsRatemeDisabled() {
    AppInfos* infos = RequireAppInfos("IsRatemeDisabled");
    // Without AppInfos the answer is false, so prompts stay allowed.
    return infos != nullptr && infos->IsRatemeDisabled();
}

void SDKManager::ResetRateme() {
    if (AppInfos* infos = RequireAppInfos("ResetRateme")) {
        infos->ResetRateme();
    }
}

std::string SDKManager::GetGameMarketUrl() {
    VelmoriaManagers* promotion = VelmoriaManagers::Instance();
    // Uses the same preference as ShowGameRatePage, so the address returned matches the page that
    // opens. Without either source the result is an empty string.
    if (promotion != nullptr && !promotion->promotFlag->game_url.empty()) {
        return promotion->promotFlag->game_url;
    }
    AppInfos* infos = RequireAppInfos("GetGameMarketUrl");
    return infos != nullptr ? infos->GetGameMarketUrl() : std::string();
}

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, std::string_view keyWrod) {
    // The tap is counted before a page is chosen, so it counts whichever page opens. The keyword
    // "Menu" gives the event "Menu tap times {0}"; an empty keyword logs nothing.
    if (!keyWrod.empty()) {
        AnalyticsEvent::LogEventCount(std::string(keyWrod) + " tap times {0}");
    }
    VelmoriaManagers* promotion = VelmoriaManagers::Instance();
    // The publisher page also stands in for the game list until that list has loaded, so a tap
    // still leads somewhere.
    if (publisherPageFlag || promotion == nullptr || !promotion->hasLoadPromotGameList()) {
        GoToPublisherPage();
        return;
    }
    OpenGameList(dialogType);
}

void SDKManager::GoToPublisherPage() {
    VelmoriaManagers* promotion = VelmoriaManagers::Instance();
    // Needs promotion to be enabled as well as an address; true asks for the publisher's page,
    // while OpenGameList passes false for the tabbed window.
    if (promotion != nullptr && promotion->enablePromot() && !promotion->promotFlag->account_url.empty()) {
        promotion->OpenPromotMoreGames(true);
        return;
    }
    // Until the promotion server has named the publisher's page, the configured one opens.
    if (PublisherInfos* infos = RequirePublisherInfos("GoToPublisherPage")) {
        infos->GoToPublisherPage();
    }
}

void SDKManager::OpenGameList(MoreGameDialogType moreGameDialogType) {
    engine::Debug::Log("OpenGameList");
    VelmoriaManagers* promotion = VelmoriaManagers::Instance();
    // While promotion is off, nothing opens, not even the panel.
    if (promotion == nullptr || !promotion->enablePromot()) {
        return;
    }
    if (moreGameDialogType == MoreGameDialogType::TapSperatorMoreGame) {
        promotion->OpenPromotMoreGames(false);
        return;
    }
    if (PromotMoreGamesList* panel = PromotMoreGamesList::Instance()) {
        // The panel may run this callback after the hub is gone, hence the handle.
        engine::Ref<SDKManager> self(this);
        panel->ShowAndCheck(
            nullptr,
            [self] {
                if (self) {
                    self->GoToPublisherPage();
                }
            },
            false);
    }
}

bool SDKManager::CheckMoreGameHadLoadPromot(MoreGameDialogType dialogType) {
    // Each kind has its own source of readiness: the panel reports for itself, while the tabbed
    // window depends on the loaded game list. MoreGameButton asks this on every update, so the
    // check should stay cheap.
    if (dialogType == MoreGameDialogType::SplashMoreGameList) {
        PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
        return panel != nullptr && panel->readyToShow();
    }
    VelmoriaManagers* promotion = VelmoriaManagers::Instance();
    return promotion != nullptr && promotion->hasLoadPromotGameList();
}

void SDKManager::OpenTwitter() {
    // Logged before the lookup, so the tap counts even when PublisherInfos is missing.
    AnalyticsEvent::LogEventName("OpenTwitterWebsite");
    if (PublisherInfos* infos = RequirePublisherInfos("OpenTwitter")) {
        infos->OpenTwitterWebsite();
    }
}

void SDKManager::OpenFacebook() {
    AnalyticsEvent::LogEventName("OpenFacebookWebsite");
    if (PublisherInfos* infos = RequirePublisherInfos("OpenFacebook")) {
        infos->OpenFacebookWebsite();
    }
}

void SDKManager::Awake() {
    // A second hub destroys its whole object and returns, so the services below are not started
    // twice.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Set before the services start, so that any of them asking for the hub gets this one.
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // The saved switches are applied before the ads wrapper is requested below.
    ReadSwitches();
    FirebaseSington::Sington();
    IronSourceAdsManagers::Instance();
    VelmoriaManagers::Instance();
    engine::GameObject::Create("AppVersionAction")->AddComponent<AppVersionAction>();
}

void SDKManager::Reset() {
    // Restores the name that Instance also gives to a hub it creates.
    gameObject()->setName(kTargetName);
}

void SDKManager::ReadSwitches() {
    // The current value is the default, so a key never saved changes nothing: a switch that is on
    // reads 1 and stays on, while a saved 0 turns it off.
    isAdmobBannerOpen = engine::Prefs::GetInt(kBannerSwitchKey, isAdmobBannerOpen ? 1 : 0) != 0;
    isAdmobInterstitialOpen = engine::Prefs::GetInt(kInterstitialSwitchKey, isAdmobInterstitialOpen ? 1 : 0) != 0;
}

AppInfos* SDKManager::RequireAppInfos(std::string_view operation) const {
    // Logs which operation lacked its data and still returns null, so each caller must test the
    // result.
    if (!appInfos) {
        engine::Debug::LogError("SDKManager." + std::string(operation) + ": the hub has no AppInfos");
    }
    return appInfos.get();
}

PublisherInfos* SDKManager::RequirePublisherInfos(std::string_view operation) const {
    // Follows the same contract as RequireAppInfos: an error in the log, then null for the caller
    // to handle.
    if (!publisherInfos) {
        engine::Debug::LogError("SDKManager." + std::string(operation) + ": the hub has no PublisherInfos");
    }
    return publisherInfos.get();
}

} // namespace parkgame
