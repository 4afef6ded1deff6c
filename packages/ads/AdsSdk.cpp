/*
 * Plays the part of an ad SDK without showing ads: calls change one shared state and put their
 * outcomes on a queue of timed events. DeliverDueEvents takes the due events out once a frame,
 * lets each settle its effect on the state, and raises it to the listeners. Loads therefore finish
 * at delivery, while a show uses up its ad at the call. The script decides whether loads fill and
 * how long things take. Loads need Init first, with their ad unit named. The state has no lock, so
 * calls and delivery belong on one thread.
 */
#include "packages/ads/AdsSdk.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/SystemInfo.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "engine/time/Time.h"
#include "packages/ads/AdsEventReceiver.h"

namespace ads {

namespace {

// Two times closer than this are the same moment: the virtual clock adds up frame lengths.
constexpr double kSameMoment = 1e-9;

// An event on its way. `settle` applies the outcome to the SDK's state as the event is raised, and drops
// the event when the outcome no longer holds (a banner load that a newer load or a destroy replaced).
struct PendingEvent {
    AdsEvent event;
    // Real time from which the event may be raised: the time of queueing plus the delay.
    double due = 0;
    // The frame of queueing. Delivery in that same frame is refused, even with a delay of 0.
    int frame = 0;
    // Rises with each queued event and decides between events due at the same time.
    std::uint64_t order = 0;
    std::function<bool()> settle;
};

struct SdkState {
    AdsScript script;
    // True once a script has been set, by a test or from a file; Init then leaves the data
    // folder's file unread.
    bool scripted = false;
    bool initialised = false;
    std::string appKey;
    std::vector<std::string> units;
    bool clientSideCallbacks = false;
    bool adaptersDebug = false;
    bool paused = false;
    BannerState banner;
    // Number of the newest banner load, also raised by a destroy. A queued load outcome compares
    // its own number with this one to learn whether it is out of date.
    std::uint64_t bannerLoad = 0;
    bool interstitialLoading = false;
    bool interstitialReady = false;
    bool rewardedVideoLoading = false;
    bool rewardedVideoAvailable = false;
    std::vector<PendingEvent> queue;
    std::uint64_t nextOrder = 1;
    std::vector<AdsCall> calls;
    SdkEvents events;
};

// Being a local static, the state is built at first use, so it does not depend on the order in
// which source files are initialised.
SdkState& State() {
    static SdkState state;
    return state;
}

const engine::SystemRegistration resetRegistration(engine::Stage::Reset, 0, &AdsSdk::Reset);

void Record(std::string operation, std::string arguments = {}) {
    State().calls.push_back(
        {std::move(operation), std::move(arguments), engine::Time::frameCount(), engine::Time::realtimeSinceStartup()});
}

// Must be called in the order in which events with equal delays are to arrive, since the order
// number is handed out here.
void Queue(AdsEvent event, double delay = 0, std::function<bool()> settle = {}) {
    SdkState& state = State();
    state.queue.push_back({std::move(event), engine::Time::realtimeSinceStartup() + delay, engine::Time::frameCount(),
                           state.nextOrder++, std::move(settle)});
}

// False before Init whatever the unit, so callers need no separate check for a started SDK.
bool HasUnit(std::string_view unit) {
    const SdkState& state = State();
    return state.initialised && std::find(state.units.begin(), state.units.end(), unit) != state.units.end();
}

// Can be called at any time: it does nothing before Init, while a video is loading or when one is
// available. If the script does not fill, it ends without an event.
void LoadRewardedVideo() {
    SdkState& state = State();
    if (!HasUnit(kRewardedVideoUnit) || state.rewardedVideoLoading || state.rewardedVideoAvailable ||
        !state.script.rewardedVideo.fill) {
        return;
    }
    state.rewardedVideoLoading = true;
    // The flags change when the event is delivered, not now, so listeners that hear of the video
    // already find it available.
    Queue(AdsEvent::Availability(true), state.script.rewardedVideo.delay, [] {
        State().rewardedVideoLoading = false;
        State().rewardedVideoAvailable = true;
        return true;
    });
}

// Without the file, the script keeps its present values and stays unscripted.
void ReadDataScript() {
    std::filesystem::path file = std::filesystem::path(engine::Application::dataPath()) / AdsScript::kDataFile;
    if (!engine::Files::Exists(file.string())) {
        engine::Debug::Log("Ads SDK: there is no script " + file.string() + "; every ad fills at once");
        return;
    }
    AdsSdk::LoadScript(file);
}

void WarnWithoutReceiver() {
    if (engine::Objects::FindObjectOfType<AdsEventReceiver>(true) == nullptr) {
        engine::Debug::LogWarning("Ads SDK: no event receiver exists; events wait until one does");
    }
}

} // namespace

void AdsSdk::SetClientSideCallbacks(bool enabled) {
    Record("SetClientSideCallbacks", engine::text::ToString(enabled));
    State().clientSideCallbacks = enabled;
}

std::string AdsSdk::GetAdvertiserId() {
    Record("GetAdvertiserId");
    return engine::SystemInfo::deviceUniqueIdentifier();
}

void AdsSdk::Init(std::string_view appKey, const std::vector<std::string>& adUnits) {
    Record("Init", engine::text::Join(", ", adUnits));
    SdkState& state = State();
    if (state.initialised) {
        engine::Debug::LogWarning("Ads SDK: already initialised; the second start is ignored");
        return;
    }
    // The SDK stays uninitialised here, so a later Init with a key can still start it.
    if (appKey.empty()) {
        engine::Debug::LogError("Ads SDK: init without an app key; no ads will load");
        return;
    }
    for (const std::string& unit : adUnits) {
        // Unknown units only cause a warning. They stay in the stored list, where no load looks
        // for them.
        if (unit != kRewardedVideoUnit && unit != kInterstitialUnit && unit != kBannerUnit) {
            engine::Debug::LogWarning("Ads SDK: unknown ad unit \"" + unit + "\" is ignored");
        }
    }
    // This runs before initialised is set. SetScript, reached through LoadScript, also tries to
    // load a rewarded video, which has no effect yet; the load at the end of Init then uses the
    // script just read.
    if (!state.scripted) {
        ReadDataScript();
    }
    state.initialised = true;
    state.appKey = appKey;
    state.units = adUnits;
    WarnWithoutReceiver();
    LoadRewardedVideo();
}

void AdsSdk::SetAdaptersDebug(bool enabled) {
    Record("SetAdaptersDebug", engine::text::ToString(enabled));
    State().adaptersDebug = enabled;
}

void AdsSdk::ValidateIntegration() {
    Record("ValidateIntegration");
    const SdkState& state = State();
    engine::Debug::Log(engine::text::Format("Ads SDK integration: initialised {0}, app key {1}, ad units [{2}]",
                                            state.initialised, state.appKey.empty() ? "missing" : "set",
                                            engine::text::Join(", ", state.units)));
}

void AdsSdk::LoadInterstitial() {
    Record("LoadInterstitial");
    SdkState& state = State();
    // The same error covers an SDK that has not started and an interstitial unit that was not
    // named in Init.
    if (!HasUnit(kInterstitialUnit)) {
        return Queue(AdsEvent::Failure(AdsEventKind::InterstitialLoadFailed, NotInitialisedError()));
    }
    // The load under way already has its event in the queue, so no second one is added.
    if (state.interstitialLoading || state.interstitialReady) {
        return;
    }
    state.interstitialLoading = true;
    const AdScript& kind = state.script.interstitial;
    // The outcome is chosen now. A script set during the delay does not alter an event already
    // queued.
    if (!kind.fill) {
        return Queue(AdsEvent::Failure(AdsEventKind::InterstitialLoadFailed, kind.loadFailure), kind.delay, [] {
            State().interstitialLoading = false;
            return true;
        });
    }
    Queue(AdsEvent::Of(AdsEventKind::InterstitialReady), kind.delay, [] {
        State().interstitialLoading = false;
        State().interstitialReady = true;
        return true;
    });
}

bool AdsSdk::IsInterstitialReady() {
    Record("IsInterstitialReady");
    return State().interstitialReady;
}

void AdsSdk::ShowInterstitial() {
    Record("ShowInterstitial");
    SdkState& state = State();
    if (!state.interstitialReady) {
        return Queue(AdsEvent::Failure(AdsEventKind::InterstitialShowFailed, NotReadyError()));
    }
    // The ad is used up before the script's failure is looked at, so a failed show also needs a
    // new load.
    state.interstitialReady = false;
    const AdScript& kind = state.script.interstitial;
    if (kind.showFailure) {
        return Queue(AdsEvent::Failure(AdsEventKind::InterstitialShowFailed, *kind.showFailure));
    }
    // With a showDuration of 2 and a show at 10 s, the first two events come in the next frame and
    // the close once the clock reaches 12 s. With 0, all three come in the next frame, in this
    // order.
    Queue(AdsEvent::Of(AdsEventKind::InterstitialOpened));
    Queue(AdsEvent::Of(AdsEventKind::InterstitialShowSucceeded));
    Queue(AdsEvent::Of(AdsEventKind::InterstitialClosed), kind.showDuration);
}

void AdsSdk::LoadBanner(const BannerSize& size, BannerPosition position) {
    Record("LoadBanner", size.description + ", " + engine::EnumToString(position));
    SdkState& state = State();
    if (!HasUnit(kBannerUnit)) {
        return Queue(AdsEvent::Failure(AdsEventKind::BannerLoadFailed, NotInitialisedError()));
    }
    // If load 1 is waiting and a second LoadBanner makes the counter 2, the outcome of load 1
    // finds 2 instead of 1 and is dropped without reaching the listeners.
    std::uint64_t load = ++state.bannerLoad;
    // The new banner exists, is not loaded and is marked visible, so it shows as soon as it loads.
    state.banner = {true, false, true, size, position};
    const AdScript& kind = state.script.banner;
    if (!kind.fill) {
        return Queue(AdsEvent::Failure(AdsEventKind::BannerLoadFailed, kind.loadFailure), kind.delay, [load] {
            if (State().bannerLoad != load) {
                return false;
            }
            // A failed load removes the banner, so a later DisplayBanner finds nothing to show.
            State().banner = {};
            return true;
        });
    }
    Queue(AdsEvent::Of(AdsEventKind::BannerLoaded), kind.delay, [load] {
        if (State().bannerLoad != load) {
            return false;
        }
        // Only loaded is touched here, which keeps a HideBanner made during the load in force.
        State().banner.loaded = true;
        return true;
    });
}

void AdsSdk::DisplayBanner() {
    Record("DisplayBanner");
    BannerState& banner = State().banner;
    // Without a banner this leaves visible false, so the call does not carry over to a later one.
    banner.visible = banner.exists;
}

void AdsSdk::HideBanner() {
    Record("HideBanner");
    State().banner.visible = false;
}

void AdsSdk::DestroyBanner() {
    Record("DestroyBanner");
    SdkState& state = State();
    // The new number makes a load still in the queue out of date; otherwise its event would be
    // raised for a banner that is gone.
    ++state.bannerLoad;
    state.banner = {};
}

// A question, not a call: the watch-ad buttons ask every frame, and a record of each would grow without end.
bool AdsSdk::IsRewardedVideoAvailable() {
    return State().rewardedVideoAvailable;
}

void AdsSdk::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    SdkState& state = State();
    if (!state.rewardedVideoAvailable) {
        return Queue(AdsEvent::Failure(AdsEventKind::RewardedVideoShowFailed, NotReadyError()));
    }
    state.rewardedVideoAvailable = false;
    Queue(AdsEvent::Availability(false));
    const AdScript& kind = state.script.rewardedVideo;
    // Attached to the last event of a show. It runs just before that event is raised, and the
    // availability it queues waits for a later frame, so listeners hear of the close or failure
    // first.
    auto reload = [] {
        LoadRewardedVideo();
        return true;
    };
    if (kind.showFailure) {
        return Queue(AdsEvent::Failure(AdsEventKind::RewardedVideoShowFailed, *kind.showFailure), 0, reload);
    }
    Queue(AdsEvent::Of(AdsEventKind::RewardedVideoOpened));
    Queue(AdsEvent::Of(AdsEventKind::RewardedVideoStarted));
    // The end, the reward and the close share one delay, so the order of these calls is the order
    // in which listeners get them.
    Queue(AdsEvent::Of(AdsEventKind::RewardedVideoEnded), kind.showDuration);
    Queue(AdsEvent::WithPlacement(AdsEventKind::RewardedVideoRewarded, state.script.reward), kind.showDuration);
    Queue(AdsEvent::Of(AdsEventKind::RewardedVideoClosed), kind.showDuration, reload);
}

void AdsSdk::OnApplicationPause(bool paused) {
    Record("OnApplicationPause", engine::text::ToString(paused));
    // The flag is only stored; delivery does not look at it and goes on during a pause.
    State().paused = paused;
}

SdkEvents& AdsSdk::events() {
    return State().events;
}

void AdsSdk::DeliverDueEvents() {
    SdkState& state = State();
    const int frame = engine::Time::frameCount();
    // Ten frames of 0.1 s add up to 0.9999999999999999, just short of an event due at 1. The
    // margin lets it come in that frame instead of one later.
    const double now = engine::Time::realtimeSinceStartup() + kSameMoment;
    auto notDue = [frame, now](const PendingEvent& pending) { return pending.frame >= frame || pending.due > now; };
    // Events that must wait move to the front and keep their order; the due ones gather at the
    // end, where they can be cut off in one piece.
    auto firstDue = std::stable_partition(state.queue.begin(), state.queue.end(), notDue);
    std::vector<PendingEvent> due(std::make_move_iterator(firstDue), std::make_move_iterator(state.queue.end()));
    // The due events leave the queue before any is raised, because settle functions and listeners
    // may queue more, which could move the vector's storage during the loop.
    state.queue.erase(firstDue, state.queue.end());
    std::sort(due.begin(), due.end(), [](const PendingEvent& a, const PendingEvent& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const PendingEvent& pending : due) {
        // Settling comes before raising, so a listener that asks the SDK sees the state its event
        // describes.
        if (!pending.settle || pending.settle()) {
            State().events.Raise(pending.event);
        }
    }
}

void AdsSdk::SetScript(const AdsScript& script) {
    SdkState& state = State();
    state.script = script;
    state.scripted = true;
    // A rewarded video that the earlier script did not fill can start loading now. One that is
    // loading or available is left as it is.
    LoadRewardedVideo();
}

bool AdsSdk::LoadScript(const std::filesystem::path& file) {
    if (!engine::Files::Exists(file.string())) {
        engine::Debug::LogError("Ads SDK: there is no script " + file.string() + "; the script stays as it was");
        return false;
    }
    std::optional<AdsScript> script = AdsScript::Parse(engine::Files::ReadAllText(file.string()), file.string());
    if (!script) {
        return false;
    }
    SetScript(*script);
    return true;
}

const AdsScript& AdsSdk::script() {
    return State().script;
}

// The event carries no settle function and leaves the state alone: after a sent InterstitialReady,
// IsInterstitialReady still gives its former answer.
void AdsSdk::Send(const AdsEvent& event, double delay) {
    Queue(event, delay);
}

const std::vector<AdsCall>& AdsSdk::calls() {
    return State().calls;
}

// Names must match exactly. IsRewardedVideoAvailable is not recorded, so its count stays 0.
int AdsSdk::CallCount(std::string_view operation) {
    const std::vector<AdsCall>& calls = State().calls;
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [operation](const AdsCall& call) { return call.operation == operation; }));
}

// Also counts banner outcomes already out of date, since they are dropped only when they fall due.
std::size_t AdsSdk::pendingEventCount() {
    return State().queue.size();
}

bool AdsSdk::initialized() {
    return State().initialised;
}

const std::string& AdsSdk::appKey() {
    return State().appKey;
}

const std::vector<std::string>& AdsSdk::adUnits() {
    return State().units;
}

bool AdsSdk::clientSideCallbacks() {
    return State().clientSideCallbacks;
}

bool AdsSdk::adaptersDebug() {
    return State().adaptersDebug;
}

bool AdsSdk::paused() {
    return State().paused;
}

const BannerState& AdsSdk::banner() {
    return State().banner;
}

bool AdsSdk::interstitialLoading() {
    return State().interstitialLoading;
}

void AdsSdk::Reset() {
    // Assigning over the object keeps references to the state valid, but their contents become the
    // defaults, and waiting events go without being raised.
    State() = SdkState{};
}

} // namespace ads
