/*
 * Turns the game's calls into SDK requests and the SDK's events back into state. Readiness
 * questions and LockBanner go through Instance(), which may create the wrapper; its Awake starts
 * the SDK, registers the listeners and asks for a first interstitial and banner. Banner requests
 * meet in ShowBannerAd(options), which checks them against the static preBannerShowOptions and
 * bannerLoaded and either displays or reloads. The listeners then update bannerLoaded, schedule
 * retries through RetryLater or release the reward callback.
 */
#include "src/services/IronSourceAdsManagers.h"

#include <algorithm>

#include "engine/core/Rotation.h"
#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "packages/ads/AdsSdk.h"

namespace parkgame {

namespace {

// The shared flags belong to one run; a fresh engine starts a fresh run.
const engine::SystemRegistration resetRegistration(engine::Stage::Reset, 0, [] {
    IronSourceAdsManagers::isBannerWantShowNow = false;
    IronSourceAdsManagers::bannerLoaded = false;
    IronSourceAdsManagers::preBannerShowOptions = {};
    // Lets Instance() try the template again in the new run.
    IronSourceAdsManagers::firstInit = true;
});

} // namespace

// Searches the loaded scenes first and falls back to the template at most once between resets,
// because firstInit goes false on either path. After a failed attempt later calls still search the
// scenes but build nothing.
IronSourceAdsManagers* IronSourceAdsManagers::Instance() {
    if (!_instance) {
        _instance = engine::Objects::FindObjectOfType<IronSourceAdsManagers>();
        if (_instance) {
            firstInit = false;
        }
        RenameInstance();
    }
    if (!_instance && firstInit) {
        // Cleared before loading, so a missing or unusable template is tried and reported once
        // instead of at every call.
        firstInit = false;
        auto made = engine::Resources::Load<engine::Template>(GetTargetName());
        if (!made) {
            engine::Debug::LogError("There is no template \"" + GetTargetName() + "\"; the game runs without ads");
            return nullptr;
        }
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(made);
        _instance = object ? object->GetComponent<IronSourceAdsManagers>() : nullptr;
        if (!_instance) {
            engine::Debug::LogError("The template \"" + GetTargetName() + "\" holds no " + GetTargetName() +
                                    "; the game runs without ads");
        }
        RenameInstance();
    }
    return _instance.get();
}

bool IronSourceAdsManagers::IsInterstitialAdReady() {
    // Called for its side effect: it may bring up the wrapper, which starts the SDK. The result is
    // ignored because the question goes to the SDK itself.
    Instance();
    return ads::AdsSdk::IsInterstitialReady();
}

bool IronSourceAdsManagers::IsRewardAdReady() {
    Instance();
    return ads::AdsSdk::IsRewardedVideoAvailable();
}

// Being loaded is not enough. With Top and SmartBanner loaded, a question about Bottom and
// SmartBanner gets false, because the single banner was requested with other options.
bool IronSourceAdsManagers::IsBannerAdReady(const BannerShowOptions& options) {
    Instance();
    return CompareShowOptions(options, preBannerShowOptions) && bannerLoaded;
}

// Compares the last options with themselves, so the answer comes down to bannerLoaded.
bool IronSourceAdsManagers::IsBannerAdReady() {
    return IsBannerAdReady(preBannerShowOptions);
}

// Pairs with IsInShowingBanner: while a banner is wanted and unlocked exactly one of the two is
// true, and both are false once it is unwanted or locked.
bool IronSourceAdsManagers::IsWaitingLoadingBanner() {
    return isBannerWantShowNow && !IsBannerAdReady() && !HasLockByItems();
}

bool IronSourceAdsManagers::IsInShowingBanner() {
    return isBannerWantShowNow && IsBannerAdReady() && !HasLockByItems();
}

bool IronSourceAdsManagers::HasLockByItems() {
    IronSourceAdsManagers* wrapper = Instance();
    return wrapper != nullptr && wrapper->CheckIsLockBanner();
}

bool IronSourceAdsManagers::IsWaitingBySpecialItem(engine::GameObject* item) {
    if (!isBannerWantShowNow) {
        return false;
    }
    IronSourceAdsManagers* wrapper = Instance();
    return wrapper != nullptr && wrapper->CheckIsOnlyLockBySpecialItem(item);
}

void IronSourceAdsManagers::LockBanner(engine::GameObject* item) {
    IronSourceAdsManagers* wrapper = Instance();
    // A lock is a membership, not a count: locking twice with one object adds one entry, and a
    // single UnLockBanner releases it.
    if (wrapper == nullptr || item == nullptr || wrapper->Holds(item)) {
        return;
    }
    // isBannerWantShowNow stays as it was, so UnLockBanner can tell whether a banner has to come
    // back.
    ads::AdsSdk::HideBanner();
    wrapper->lockBannerItems.emplace_back(item);
}

void IronSourceAdsManagers::UnLockBanner(engine::GameObject* item) {
    // Reads _instance directly, so an unlock does not create a wrapper; without one there is no
    // lock to release.
    IronSourceAdsManagers* wrapper = _instance.get();
    if (wrapper == nullptr || item == nullptr) {
        return;
    }
    engine::Ref<engine::GameObject> handle(item);
    auto found = std::find_if(wrapper->lockBannerItems.begin(), wrapper->lockBannerItems.end(),
                              [&handle](const engine::Ref<engine::GameObject>& each) { return each.SameAs(handle); });
    if (found == wrapper->lockBannerItems.end()) {
        return;
    }
    wrapper->lockBannerItems.erase(found);
    // Destroyed locks still count here; they are dropped at the next lock check.
    if (isBannerWantShowNow && wrapper->lockBannerItems.empty()) {
        // Uses the last options: a loaded banner is displayed again, otherwise it is requested
        // anew.
        wrapper->ShowBannerAd();
    }
}

bool IronSourceAdsManagers::CompareShowOptions(const BannerShowOptions& first, const BannerShowOptions& second) {
    return first.Position == second.Position && first.Size == second.Size;
}

void IronSourceAdsManagers::CopyShowOptions(BannerShowOptions& target, const BannerShowOptions& source) {
    target.Position = source.Position;
    target.Size = source.Size;
}

std::string IronSourceAdsManagers::GetOptionsInfo(const BannerShowOptions& options) {
    return engine::text::Format("{0},{1}", engine::EnumToString(options.Position), engine::EnumToString(options.Size));
}

void IronSourceAdsManagers::RenameInstance() {
    if (_instance) {
        _instance->gameObject()->setName(GetTargetName());
    }
}

// Displays the current banner or replaces it. The options are taken by value, so they hold still
// even when the caller passes preBannerShowOptions, which is overwritten below. Example: with Top
// and SmartBanner loaded, a request for Bottom and Banner fails the comparison, so the old banner
// is destroyed, the new options are stored and a load starts.
void IronSourceAdsManagers::ShowBannerAd(BannerShowOptions options) {
    isBannerWantShowNow = true;
    Append("Show Banner Ad:" + GetOptionsInfo(options));
    if (bannerLoaded && CompareShowOptions(options, preBannerShowOptions)) {
        ads::AdsSdk::DisplayBanner();
    } else {
        // Logged before the copy below, while preBannerShowOptions still holds the old values.
        Append("DestroyBannerAd To Reload:Banner Loaded " + engine::text::ToString(bannerLoaded) + " --> PreOption :" +
               GetOptionsInfo(preBannerShowOptions) + " --> now Option " + GetOptionsInfo(options));
        ads::AdsSdk::DestroyBanner();
        CopyShowOptions(preBannerShowOptions, options);
        ads::AdsSdk::LoadBanner(preBannerShowOptions.GetBannerSize(), preBannerShowOptions.Position);
    }
    // The branches above take no account of locks, so the banner is hidden again while one is
    // held. It stays wanted, which lets UnLockBanner bring it back.
    if (CheckIsLockBanner()) {
        ads::AdsSdk::HideBanner();
    }
}

void IronSourceAdsManagers::ShowBannerAd() {
    ShowBannerAd(preBannerShowOptions);
}

// With hide set, the load is still requested but the banner is no longer wanted afterwards, which
// prepares it for a later ShowBannerAd.
void IronSourceAdsManagers::LoadBanner(const BannerShowOptions& options, bool hide) {
    ShowBannerAd(options);
    if (hide) {
        HideBannerAd();
    }
}

// bannerLoaded and the options survive, so the next ShowBannerAd with the same options can display
// the banner without a new load.
void IronSourceAdsManagers::HideBannerAd() {
    isBannerWantShowNow = false;
    Append("HideBannerAd:");
    ads::AdsSdk::HideBanner();
}

void IronSourceAdsManagers::DestroyBannerAd() {
    Append("DestroyBannerAd:");
    isBannerWantShowNow = false;
    // Forces the next ShowBannerAd to load, even with unchanged options. Locks and the last
    // options are kept.
    bannerLoaded = false;
    ads::AdsSdk::DestroyBanner();
}

void IronSourceAdsManagers::FetchBannerAd() {
    Append("Fetch FetchBannerAd");
    if (IsBannerAdReady(preBannerShowOptions)) {
        return;
    }
    // Remembered because ShowBannerAd sets isBannerWantShowNow to true; HideBannerAd puts it back
    // when the banner was only being prepared.
    bool wanted = isBannerWantShowNow;
    ShowBannerAd(preBannerShowOptions);
    if (!wanted) {
        HideBannerAd();
    }
}

void IronSourceAdsManagers::FetchIntrstitialAd() {
    Append("Fetch IntrstitialAd");
    ads::AdsSdk::LoadInterstitial();
}

void IronSourceAdsManagers::FetchAds() {
    FetchIntrstitialAd();
    FetchBannerAd();
}

// When no interstitial is ready, this call shows nothing and asks for a load, so a later call can
// succeed.
void IronSourceAdsManagers::ShowInterstitialAds() {
    Append("ShowInterstitialAds");
    if (ads::AdsSdk::IsInterstitialReady()) {
        ads::AdsSdk::ShowInterstitial();
        return;
    }
    FetchIntrstitialAd();
}

void IronSourceAdsManagers::ShowInterstitialHouseAd() {
    Append("ShowInterstitialHouseAd");
}

void IronSourceAdsManagers::ShowRewardAd(std::function<void()> callback) {
    // Stored before the video starts, so the reward event finds it in CompleteRewardVideo.
    rewardVideoCompleteCallBack = std::move(callback);
    bool available = ads::AdsSdk::IsRewardedVideoAvailable();
    Append("ShowRewardVideo : " + engine::text::ToString(available));
    if (available) {
        ads::AdsSdk::ShowRewardedVideo();
    }
}

// Runs the stored callback and forgets it. A second reward without a new ShowRewardAd finds no
// callback and returns early.
void IronSourceAdsManagers::CompleteRewardVideo() {
    Append("ShowRewardVideo : Complete  ");
    if (!rewardVideoCompleteCallBack) {
        return;
    }
    // Cleared before the call, so a callback that asks for the next video keeps its own.
    std::function<void()> callback = std::move(rewardVideoCompleteCallBack);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // the check above could pass again.
    rewardVideoCompleteCallBack = nullptr;
    callback();
}

void IronSourceAdsManagers::validateIntegration() {
    Append("validateIntegration");
    ads::AdsSdk::ValidateIntegration();
}

// Destroyed objects are dropped first, so a lock whose owner vanished without unlocking no longer
// counts. Asking can therefore shrink lockBannerItems.
bool IronSourceAdsManagers::CheckIsLockBanner() {
    ClearNullLockBannerItems();
    return !lockBannerItems.empty();
}

void IronSourceAdsManagers::ClearNullLockBannerItems() {
    std::erase_if(lockBannerItems, [](const engine::Ref<engine::GameObject>& item) { return !item; });
}

// Works on the list as it stands, without dropping destroyed entries. With A and B in it the
// answer is false for both; with A alone it is true for A.
bool IronSourceAdsManagers::CheckIsOnlyLockBySpecialItem(engine::GameObject* item) const {
    return item != nullptr && lockBannerItems.size() == 1 && lockBannerItems.front().get() == item;
}

// Builds lines such as "IronSourceAdsManagers.HideBannerAd: --> Time:12.5". With showDebugLog off,
// additionLogInfo stays silent too, because the return comes before both outputs.
void IronSourceAdsManagers::Append(std::string_view text) {
    if (!showDebugLog) {
        return;
    }
    std::string line = engine::text::Format("{0}.{1} --> Time:{2}", GetTargetName(), text,
                                            static_cast<float>(engine::Time::realtimeSinceStartup()));
    engine::Debug::Log(line);
    additionLogInfo.Invoke(line);
}

void IronSourceAdsManagers::Awake() {
    // Has to come before the fetches: it starts the SDK and stores _instance, which FetchBannerAd
    // looks up through Instance().
    Init();
    FetchIntrstitialAd();
    FetchBannerAd();
}

// A copy that Init turned away has registered no listeners, so the loop has nothing to remove
// there.
void IronSourceAdsManagers::OnDestroy() {
    for (const std::function<void()>& remove : listenerRemovals_) {
        remove();
    }
    listenerRemovals_.clear();
}

void IronSourceAdsManagers::OnApplicationPause(bool paused) {
    Append("OnApplicationPause = " + engine::text::ToString(paused));
    ads::AdsSdk::OnApplicationPause(paused);
}

void IronSourceAdsManagers::Init() {
    // Turns away an object that was already set up or that finds another live wrapper in
    // _instance. An _instance equal to this one passes, since Instance() may have found the object
    // in a scene before its Awake.
    if (inited || (_instance && _instance.get() != this)) {
        engine::Object::Destroy(gameObject());
        return;
    }
    inited = true;
    _instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    if (sdkEventsTemplate) {
        engine::Ref<engine::GameObject> events =
            engine::Object::Instantiate(sdkEventsTemplate, engine::Vector3(0, 0, 0), engine::Rotation::identity());
        if (events) {
            // Parented to the wrapper, so the receiver stays with it across scene loads.
            events->transform()->SetParent(transform(), false);
        }
    } else {
        engine::Debug::LogError(GetTargetName() + " has no SDK events template; ad events wait for a receiver");
    }
    ads::AdsSdk::SetClientSideCallbacks(true);
    ads::AdsSdk::GetAdvertiserId();
    Append("Engine Version : " + engine::Application::engineVersion());
    Append("Start initializing the ads SDK");
    ads::AdsSdk::Init(appKey, {ads::kRewardedVideoUnit, ads::kInterstitialUnit, ads::kBannerUnit});
    RegisterListeners();
    if (showDebugLog) {
        ads::AdsSdk::SetAdaptersDebug(true);
    }
}

// Connects an SDK event to a member function. The lambda holds a Ref instead of a bare this and
// checks it at each call, so an event that arrives after the wrapper is gone does nothing. The
// stored removal captures the event by reference, so the event must still exist when OnDestroy
// runs.
template <class... Args, class Handler>
void IronSourceAdsManagers::Listen(engine::Event<Args...>& event, Handler handler) {
    engine::Ref<IronSourceAdsManagers> self(this);
    engine::ListenerId id = event.AddListener([self, handler](Args... args) {
        if (IronSourceAdsManagers* wrapper = self.get()) {
            (wrapper->*handler)(args...);
        }
    });
    listenerRemovals_.push_back([&event, id] { event.RemoveListener(id); });
}

// The counterpart of Listen for events without arguments that need nothing but a log line. The
// text is copied into the lambda because the parameter ends with this call.
void IronSourceAdsManagers::LogOn(engine::Event<>& event, std::string text) {
    engine::Ref<IronSourceAdsManagers> self(this);
    engine::ListenerId id = event.AddListener([self, text] {
        if (IronSourceAdsManagers* wrapper = self.get()) {
            wrapper->Append(text);
        }
    });
    listenerRemovals_.push_back([&event, id] { event.RemoveListener(id); });
}

// Every listener here goes through Listen or LogOn, which record its removal; one added directly
// to an event would stay registered after OnDestroy.
void IronSourceAdsManagers::RegisterListeners() {
    ads::SdkEvents& events = ads::AdsSdk::events();
    Listen(events.bannerLoaded, &IronSourceAdsManagers::BannerAdLoadedEvent);
    Listen(events.bannerLoadFailed, &IronSourceAdsManagers::BannerAdLoadFailedEvent);
    LogOn(events.bannerClicked, "BannerAdClickedEvent");
    LogOn(events.bannerScreenPresented, "BannerAdScreenPresentedEvent");
    LogOn(events.bannerScreenDismissed, "BannerAdScreenDismissedEvent");
    LogOn(events.bannerLeftApplication, "BannerAdLeftApplicationEvent");
    Listen(events.interstitialReady, &IronSourceAdsManagers::InterstitialAdReadyEvent);
    LogOn(events.interstitialShowSucceeded, "InterstitialAdShowSucceededEvent");
    Listen(events.interstitialShowFailed, &IronSourceAdsManagers::InterstitialAdShowFailEvent);
    LogOn(events.interstitialClicked, "InterstitialAdClickedEvent");
    Listen(events.interstitialLoadFailed, &IronSourceAdsManagers::InterstitialAdLoadFailedEvent);
    LogOn(events.interstitialOpened, "InterstitialAdOpenedEvent");
    Listen(events.interstitialClosed, &IronSourceAdsManagers::InterstitialAdClosedEvent);
    LogOn(events.interstitialRewarded, "InterstitialAdRewardedEvent");
    Listen(events.rewardedVideoRewarded, &IronSourceAdsManagers::RewardedVideoAdRewardedEvent);
    Listen(events.rewardedVideoShowFailed, &IronSourceAdsManagers::RewardedVideoAdShowFailedEvent);
    Listen(events.rewardedVideoClicked, &IronSourceAdsManagers::RewardedVideoAdClickedEvent);
    LogOn(events.rewardedVideoOpened, "RewardedVideoAdOpenedEvent");
    LogOn(events.rewardedVideoClosed, "RewardedVideoAdClosedEvent");
    Listen(events.rewardedVideoAvailabilityChanged, &IronSourceAdsManagers::RewardedVideoAvailabilityChangedEvent);
    LogOn(events.rewardedVideoStarted, "RewardedVideoAdStartedEvent");
    LogOn(events.rewardedVideoEnded, "RewardedVideoAdEndedEvent");
}

// Keeps duplicates out of lockBannerItems, which UnLockBanner relies on because it erases only the
// first match.
bool IronSourceAdsManagers::Holds(engine::GameObject* item) const {
    engine::Ref<engine::GameObject> handle(item);
    return std::any_of(lockBannerItems.begin(), lockBannerItems.end(),
                       [&handle](const engine::Ref<engine::GameObject>& each) { return each.SameAs(handle); });
}

// While loads keep failing the delays run 2, 4, 8, 16, 32, 32 seconds: min holds the doubled 64 at
// 32. The banner's loaded event and the interstitial's ready event set their own Retry back to 2,
// so trouble with one kind does not slow the other.
void IronSourceAdsManagers::RetryLater(Retry& retry, void (IronSourceAdsManagers::*fetch)()) {
    // One timer per Retry: a failure reported while it waits neither starts another nor lengthens
    // the delay.
    if (retry.pending) {
        return;
    }
    retry.pending = true;
    float delay = retry.nextDelay;
    retry.nextDelay = std::min(retry.nextDelay * 2, kLongestRetryDelay);
    Append("Fetch again in " + engine::text::ToString(delay) + "s");
    StartCoroutine(FetchAfter(delay, retry, fetch));
}

// The retry reference points to a member of this wrapper, so the coroutine needs the wrapper alive
// when it resumes.
engine::Coroutine IronSourceAdsManagers::FetchAfter(float seconds, Retry& retry,
                                                    void (IronSourceAdsManagers::*fetch)()) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // Cleared before the fetch, so a failure reported during the fetch itself can already schedule
    // the next attempt.
    retry.pending = false;
    (this->*fetch)();
}

void IronSourceAdsManagers::BannerAdLoadedEvent() {
    Append("BannerAdLoadedEvent:" + GetOptionsInfo(preBannerShowOptions));
    bannerLoaded = true;
    bannerRetry_.nextDelay = kFirstRetryDelay;
    // A lock may have been taken while the load was running, so the finished banner is hidden
    // again.
    if (CheckIsLockBanner()) {
        ads::AdsSdk::HideBanner();
    }
}

void IronSourceAdsManagers::BannerAdLoadFailedEvent(const ads::AdError& error) {
    Append(
        engine::text::Format("BannerAdLoadFailedEvent, code: {0}, description : {1}", error.code, error.description));
    bannerLoaded = false;
    // With the flag off no timer starts, and the next attempt waits for an explicit request.
    if (autoRefetchWhileFetchFail) {
        RetryLater(bannerRetry_, &IronSourceAdsManagers::FetchBannerAd);
    }
}

void IronSourceAdsManagers::InterstitialAdReadyEvent() {
    Append("InterstitialAdReadyEvent");
    interstitialRetry_.nextDelay = kFirstRetryDelay;
}

// Asks for a new load at once, without the back-off or the autoRefetchWhileFetchFail check; if
// that load fails, InterstitialAdLoadFailedEvent takes over with the delays.
void IronSourceAdsManagers::InterstitialAdShowFailEvent(const ads::AdError& error) {
    Append(engine::text::Format("InterstitialAdShowFailEvent, code :  {0}, description : {1}", error.code,
                                error.description));
    FetchIntrstitialAd();
}

void IronSourceAdsManagers::InterstitialAdLoadFailedEvent(const ads::AdError& error) {
    Append(engine::text::Format("InterstitialAdLoadFailedEvent, code: {0}, description : {1}", error.code,
                                error.description));
    if (autoRefetchWhileFetchFail) {
        RetryLater(interstitialRetry_, &IronSourceAdsManagers::FetchIntrstitialAd);
    }
}

// Requests the next interstitial as soon as one closes, which gives it time to load before the
// next show.
void IronSourceAdsManagers::InterstitialAdClosedEvent() {
    Append("InterstitialAdClosedEvent");
    FetchIntrstitialAd();
}

// Of the rewarded video events only this one runs the callback; the closed and ended events are
// just logged.
void IronSourceAdsManagers::RewardedVideoAdRewardedEvent(const ads::Placement& placement) {
    Append(engine::text::Format("RewardedVideoAdRewardedEvent, amount = {0} name = {1}", placement.rewardAmount,
                                placement.rewardName));
    CompleteRewardVideo();
}

void IronSourceAdsManagers::RewardedVideoAdShowFailedEvent(const ads::AdError& error) {
    Append(engine::text::Format("RewardedVideoAdShowFailedEvent, code :  {0}, description : {1}", error.code,
                                error.description));
}

void IronSourceAdsManagers::RewardedVideoAdClickedEvent(const ads::Placement& placement) {
    Append("RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}

// There is no state to update, because IsRewardAdReady and ShowRewardAd ask the SDK for
// availability each time.
void IronSourceAdsManagers::RewardedVideoAvailabilityChangedEvent(bool available) {
    Append("RewardedVideoAvailabilityChangedEvent, value = " + engine::text::ToString(available));
}

} // namespace parkgame
