/*
 * Runs the cross-promotion client of the game: it asks the server whether promotion is on, fetches
 * the promoted games, downloads their resources and hands out games whose resources are loaded.
 * Control starts in Start, which calls Init; the flag reply leads to the list request, and the
 * list reply fills the candidate lists and starts the first downloads. Update then drives the
 * install check on scene changes and the timed refresh of the ready lists. Loaders move between a
 * waiting and an in-requesting list, whose sizes limit parallel downloads. Banner wishes and
 * locks, and queued click and display events, are kept on the same manager.
 */
#include "src/promo/VelmoriaManagers.h"

#include <algorithm>
#include <mutex>

#include "engine/log/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/Case.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/promo/PromotCache.h"
#include "src/promo/PromotDebug.h"
#include "src/promo/PromotPlatForm.h"
#include "src/promo/ServerConnector.h"

namespace parkgame {

namespace {

using engine::text::ToString;
using State = PromotResourceInfoLoaderState;

// Compared with a random value in IsInstalled, so about one game in four counts as installed while
// the editor simulation is on.
constexpr float kSimulatedInstallChance = 0.25f;
// Applies to downloads from the web only; reading a cached file sets no timeout.
constexpr int kDownloadTimeoutSeconds = 60;
// Multiplies the upper bound of the random draw in GetRandomGamsInfo, where a modulo brings the
// draw back to a list index.
constexpr int kRandomSpread = 100;

// Guards the moves between the waiting and the in-requesting download lists.
std::mutex loaderListLockObj;

// Narrowed to float because the last send times it is compared with are floats too.
float RealTime() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

// Only the server's own addresses are downloaded from; cached files are read by their path.
bool IsWebAddress(std::string_view url) {
    std::string lower = engine::text::ToLowerInvariant(url.substr(0, std::min<std::size_t>(url.size(), 8)));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

// Keeps the list free of duplicates, so several finished downloads of one type ask for a single
// refresh.
void AppendAbsent(VelmoriaManagers::ResourceTypes& types, PromotResourceType type) {
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        types.push_back(type);
    }
}

} // namespace

void VelmoriaManagers::Describe(engine::TypeBuilder<VelmoriaManagers>& t) {
    // The names are plain strings, so renaming a member leaves its registered name as it was until
    // the string is edited too.
    t.field("debugFlag", &VelmoriaManagers::debugFlag)
        .field("simulateInstallInEditor", &VelmoriaManagers::simulateInstallInEditor)
        .field("_bundle", &VelmoriaManagers::_bundle)
        .field("_platform", &VelmoriaManagers::_platform)
        .field("promotListResourceTypes", &VelmoriaManagers::promotListResourceTypes)
        .field("promotBannerResourceTypes", &VelmoriaManagers::promotBannerResourceTypes)
        .field("promotInterstitialResourceTypes", &VelmoriaManagers::promotInterstitialResourceTypes)
        .field("promotFullScreenInterstitialResourceTypes",
               &VelmoriaManagers::promotFullScreenInterstitialResourceTypes)
        .field("promotVideoResourceTypes", &VelmoriaManagers::promotVideoResourceTypes)
        .field("maxExpiresResourceUrlCount", &VelmoriaManagers::maxExpiresResourceUrlCount)
        .field("maxResourceLoading", &VelmoriaManagers::maxResourceLoading)
        .field("failReconnectDelay", &VelmoriaManagers::failReconnectDelay)
        .op("SetCullInstallFlag", &VelmoriaManagers::SetCullInstallFlag);
}

// Looks for a manager already in the scene first and builds one from the template only if none is
// found. The result can be null, so callers have to test it.
VelmoriaManagers* VelmoriaManagers::Instance() {
    if (!_instance) {
        _instance = engine::Objects::FindObjectOfType<VelmoriaManagers>();
        if (_instance) {
            // Finding a manager uses up the one permitted creation: if that manager is gone later,
            // no new one is built from the template.
            firstInit = false;
        }
        RenameInstance();
    }
    if (!_instance && firstInit) {
        // Cleared before the load, so a missing template is tried and reported once; later calls
        // only search the scene and return null if that finds nothing.
        firstInit = false;
        auto made = engine::Resources::Load<engine::Template>(GetTargetName());
        engine::Ref<engine::GameObject> object = made ? engine::Object::Instantiate(made) : nullptr;
        _instance = object ? object->GetComponent<VelmoriaManagers>() : nullptr;
        if (!_instance) {
            engine::Debug::LogError("There is no usable template \"" + GetTargetName() +
                                    "\"; the game runs without cross-promotion");
        }
        RenameInstance();
    }
    return _instance.get();
}

void VelmoriaManagers::RenameInstance() {
    if (_instance) {
        _instance->gameObject()->setName(GetTargetName());
    }
}

// Whatever is not an iPhone player counts as Android, the editor included.
PromotPlatformType VelmoriaManagers::DetectPromotPlayformType() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? PromotPlatformType::IOS
                                                                                    : PromotPlatformType::Android;
}

std::string VelmoriaManagers::bundle() {
    // A bundle set through the registered field wins; the application identifier is only the
    // fallback and is kept after the first call.
    if (_bundle.empty()) {
        _bundle = engine::Application::identifier();
    }
    return _bundle;
}

PromotPlatformType VelmoriaManagers::platform() {
    // Unknown means not set. As with bundle, a configured value is left alone and a detected one
    // is kept.
    if (_platform == PromotPlatformType::Unknown) {
        _platform = DetectPromotPlayformType();
    }
    return _platform;
}

// Changes the flag only. The lists follow at the next list reply or scene change, and games
// already removed do not come back until a new list arrives.
void VelmoriaManagers::setCullInstalledGames(bool value) {
    PromotDebug::PrintMessage("Change cullInstalledGames from :" + ToString(_cullInstalledGames) + " -> To " +
                              ToString(value));
    _cullInstalledGames = value;
}

bool VelmoriaManagers::IsInstalled(const PromotGame& game) {
    // The simulation draws anew on each call, so the same game can be installed in one call and
    // absent in the next. Callers therefore ask once per game and remember the answer.
    if (engine::Application::isEditor() && simulateInstallInEditor) {
        if (engine::Random::value() < kSimulatedInstallChance) {
            PromotDebug::PrintMessage("Simulate " + game->name + " is Installed");
            return true;
        }
        return false;
    }
    return PromotPlatForm::IsInstalled(*game);
}

void VelmoriaManagers::SetDebug(bool flag) {
    PromotDebug::SetDebug(flag);
}

bool VelmoriaManagers::inActioning() {
    return ServerConnector::inActioning();
}

std::string VelmoriaManagers::GetCurrentSceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

void VelmoriaManagers::ClampCacheResourceCount() {
    // Init calls this on a full reset, before a loader of the new round reads the cache.
    PromotCache::ClaimCachesDirFiles(maxVideoCacheResourceCount, maxImageCacheResourceCount);
}

void VelmoriaManagers::Awake() {
    // The first manager to wake becomes the shared instance; a later one does not replace it.
    // Update repeats this test, so a surviving manager takes over once the reference has become
    // empty.
    if (!_instance) {
        _instance = this;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
}

void VelmoriaManagers::Start() {
    SetDebug();
    Init(true);
}

void VelmoriaManagers::Update() {
    if (!_instance) {
        _instance = this;
    }
    std::string scene = GetCurrentSceneName();
    // The first frame only records the scene, so starting the game does not count as a scene
    // change.
    if (nowLoadScene.empty()) {
        nowLoadScene = scene;
    }
    if (nowLoadScene != scene) {
        CheckAndRemoveInstallGames();
    }
    CheckAutoFreshResourceReadyGameList();
}

// With forceClearAll everything is dropped and the sequence starts at the flag request. Without it
// the flag and the loaded resources are kept and only the list is fetched again, which is the path
// taken when URLs have expired or the game list has run empty.
void VelmoriaManagers::Init(bool forceClearAll) {
    // Must come first: a download or request still running would otherwise write its result into
    // the lists cleared below.
    StopAllCoroutines();
    if (forceClearAll) {
        ClampCacheResourceCount();
        if (engine::Application::isEditor()) {
            simulateInstallInEditor = false;
        }
    }
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    requireAutoFreshResourceTypes.clear();
    PromotItem::Destroy(currentPromotBannerItem);
    PromotItem::Destroy(currentPromotInterstital);
    PromotItem::Destroy(currentPromotFullScreenInterstital);
    PromotItem::Destroy(currentPromotMoregames);
    if (forceClearAll) {
        // A fresh record rather than null, because OpenGameMarketPage and OpenPromotMoreGames
        // dereference promotFlag without a test, possibly before a reply has come.
        promotFlag = std::make_shared<PromotResponseBodyPromotFlag>();
    }
    // Each Init grants one new retry to the flag request and one to the list request.
    hasRetryRequestPromotFlag = false;
    hasRetryRequestPromotList = false;
    ClearLists(forceClearAll);
    if (forceClearAll) {
        RequestPromotFlagFromServer();
    } else {
        RequestPromotListFromServer();
    }
}

void VelmoriaManagers::ClearLists(bool forceClearAll) {
    for (PromotGameList* list : {&promotGames, &promotBannerResourceReadyGames, &promotInterstitialGames,
                                 &promotInterstitialResourceReadyGames, &promotFullScreenInterstitialGames,
                                 &promotFullScreenInterstitialResourceReadyGames, &promotVideoGames,
                                 &promotVideoResourceReadyGames, &promotGames_Installed, &promotGames_Addition}) {
        list->clear();
    }
    unPromotGamesCurrentPage = 1;
    unPromotGamesPageElementCount = -1;
    unPromotGames.clear();
    // The records stay and only their games are cleared. Callers keep shared pointers to them
    // through ReadyInfoFor, and a replaced record would leave those callers with a list that
    // nothing else updates.
    for (const std::shared_ptr<PromotResourceReadyInfo>& info : unSpeicalItemResourceReadyInfoList) {
        info->resourceReadyGames.clear();
    }
    inRequestingInfoLoaderList.clear();
    waitingInfoLoaderList.clear();
    expiresUrlInfoLoaderList.clear();
    if (forceClearAll) {
        items.clear();
    } else {
        for (PromotResourceInfoLoaderArray& array : items) {
            // Resources that are loaded survive a soft reset and need no second read. The other
            // loaders lost their coroutine in StopAllCoroutines, so they are dropped and made
            // again by the next readiness check.
            std::erase_if(array.loaders, [](const PromotLoader& each) { return each->state != State::Success; });
        }
    }
    lockBannerItems.clear();
    isBannerWantShowNow = false;
    preBannerShowOptions = PromotBannerShowOptions();
    // Zero lets the first batch go out as soon as the time since startup has reached
    // minSendEventOffsetTime.
    preSendClickEventTime = 0;
    preSendDisplayEventTime = 0;
    currentClickEventIds.clear();
    inSendingClickEventIds.clear();
    currentDisplayedEventIds.clear();
    inSendingDisplayedEventIds.clear();
    // Callers still waiting for game infos belong to the old round, so their pending requests are
    // dropped with its lists.
    DropRequests(cacheGetPromotGameInfosCallbacks);
    DropRequests(cacheGetUnPromotGameInfosCallbacks);
}

void VelmoriaManagers::RequestPromotFlagFromServer() {
    PromotDebug::PrintMessage("RequestPromotFlagFromServer:");
    // The reply callbacks hold a Ref instead of the bare pointer and do nothing if the manager is
    // gone when the answer arrives.
    engine::Ref<VelmoriaManagers> self(this);
    StartCoroutine(ServerConnector::RequestGamePromotFlag(
        bundle(), platform(),
        [self](std::shared_ptr<PromotResponseBodyPromotFlag> reply) {
            if (self) {
                self->RequestPromotFlagSuccess(std::move(reply));
            }
        },
        [self](const std::string& text) {
            if (self) {
                self->RequestPromotFlagFail(text);
            }
        }));
}

void VelmoriaManagers::RequestPromotFlagSuccess(std::shared_ptr<PromotResponseBodyPromotFlag> reply) {
    // The reply can be used without a null test, since ServerConnector turns a null or unparsed
    // record into a call of the fail callback.
    PromotDebug::PrintMessage("RequestPromotFlagSuccess:" + reply->ResponeState());
    promotFlag = std::move(reply);
    // The start event and the list request are both started here, and neither waits for the
    // other's answer.
    SendGameStartEventToServer();
    RequestPromotListFromServer();
}

void VelmoriaManagers::RequestPromotFlagFail(const std::string& text) {
    PromotDebug::LogError("RequestPromotFlagFail:" + text);
    if (hasRetryRequestPromotFlag) {
        return;
    }
    // Set before the code test below, so a failure that is not retried uses up the retry as well.
    hasRetryRequestPromotFlag = true;
    // Both words may stand anywhere in the text. A reply such as {"code":"2001"} reaches this
    // method inside the failure text, contains both and ends the sequence, while a timeout text
    // without them leads to the one retry.
    if (text.find("code") != std::string::npos && text.find("2001") != std::string::npos) {
        return;
    }
    PromotDebug::PrintMessage("Retry RequestPromotFlagFromServer");
    RequestPromotFlagFromServer();
}

void VelmoriaManagers::SendGameStartEventToServer() {
    engine::Ref<VelmoriaManagers> self(this);
    // The final false keeps this request out of the busy flag of ServerConnector, so it neither
    // waits for that flag nor sets it.
    StartCoroutine(ServerConnector::SendGameStartEvent(
        bundle(), platform(),
        [self](std::shared_ptr<PromotResponseBodyMessage> reply) {
            if (self) {
                self->SendGameStartEventSuccess(std::move(reply));
            }
        },
        [self](const std::string& text) {
            if (self) {
                self->SendGameStartEventFail(text);
            }
        },
        false));
}

void VelmoriaManagers::SendGameStartEventSuccess(std::shared_ptr<PromotResponseBodyMessage> reply) {
    PromotDebug::PrintMessage("SendGameStartEventSuccess:" + reply->ToString());
}

void VelmoriaManagers::SendGameStartEventFail(const std::string& text) {
    PromotDebug::LogError("SendGameStartEventFail:" + text);
}

void VelmoriaManagers::RequestPromotListFromServer() {
    PromotDebug::PrintMessage("RequestPromotListFromServer:");
    // A disabled promotion takes the failure path without contacting the server;
    // RequestPromotListFail tests the same condition and does not retry.
    if (!enablePromot()) {
        RequestPromotListFail(std::string(PromotDebug::HasDisablePromot));
        return;
    }
    engine::Ref<VelmoriaManagers> self(this);
    StartCoroutine(ServerConnector::RequestPromotGameList(
        bundle(), platform(),
        [self](std::shared_ptr<PromotResponseBodyOnPromotGames> reply) {
            if (self) {
                self->RequestPromotListSuccess(std::move(reply));
            }
        },
        [self](const std::string& text) {
            if (self) {
                self->RequestPromotListFail(text);
            }
        },
        promotListResourceTypes));
}

void VelmoriaManagers::RequestPromotListFail(const std::string& text) {
    PromotDebug::LogError("RequestPromotListFail:" + text);
    // Ends the mutual calls between this method and RequestPromotListFromServer: at most one retry
    // follows each Init, and none while promotion is off.
    if (!enablePromot() || hasRetryRequestPromotList) {
        return;
    }
    hasRetryRequestPromotList = true;
    PromotDebug::PrintMessage("Retry RequestPromotListFromServer");
    RequestPromotListFromServer();
}

void VelmoriaManagers::RequestPromotListSuccess(std::shared_ptr<PromotResponseBodyOnPromotGames> reply) {
    try {
        promotGames.clear();
        promotGames_Installed.clear();
        // The inner games go in front of the outer ones. The order matters because
        // CheckResourceReady preloads from the front of a candidate list.
        promotGames.insert(promotGames.end(), reply->inner_games.begin(), reply->inner_games.end());
        promotGames.insert(promotGames.end(), reply->ext_games.begin(), reply->ext_games.end());
        PromotDebug::PrintMessage("RequestPromotListSuccess:" + reply->ResponeState() +
                                  ", game count:" + std::to_string(promotGames.size()));
        if (cullInstalledGames()) {
            // Erasing yields the next position, so the iterator is advanced only for games that
            // stay. Each game is asked about once, which keeps the random simulation consistent
            // within the pass.
            for (auto each = promotGames.begin(); each != promotGames.end();) {
                if (IsInstalled(*each)) {
                    promotGames_Installed.push_back(*each);
                    each = promotGames.erase(each);
                } else {
                    ++each;
                }
            }
        }
        promotInterstitialGames.clear();
        std::copy_if(promotGames.begin(), promotGames.end(), std::back_inserter(promotInterstitialGames),
                     [](const PromotGame& game) { return game->interstitial; });
        // If no game is flagged for interstitials, all games become candidates. This is decided
        // before the resource types are checked, so the lists can still end up empty after the
        // culls below.
        if (promotInterstitialGames.empty()) {
            promotInterstitialGames = promotGames;
        }
        // Copied before the first cull, because each of the three lists is filtered by its own
        // resource types.
        promotFullScreenInterstitialGames = promotInterstitialGames;
        promotVideoGames = promotInterstitialGames;
        CullUnMatchResourceTypesGameList(promotInterstitialGames, promotInterstitialResourceTypes);
        CullUnMatchResourceTypesGameList(promotFullScreenInterstitialGames, promotFullScreenInterstitialResourceTypes);
        CullUnMatchResourceTypesGameList(promotVideoGames, promotVideoResourceTypes);
        for (PromotGameList* ready :
             {&promotBannerResourceReadyGames, &promotInterstitialResourceReadyGames,
              &promotFullScreenInterstitialResourceReadyGames, &promotVideoResourceReadyGames}) {
            ready->clear();
        }
        // The ready lists were just emptied, so this forced pass goes through the candidates and
        // starts their first downloads.
        FreshResourceReadyGameList(true);
        RequestUnPromotListFromServer();
    } catch (const std::exception& error) {
        PromotDebug::LogError(std::string("Callback Excute Error:") + error.what());
    }
}

void VelmoriaManagers::CheckAndRemoveInstallGames() {
    // Recorded before the early returns; otherwise Update would see a scene change on each
    // following frame and call this again.
    nowLoadScene = GetCurrentSceneName();
    if (!cullInstalledGames()) {
        return;
    }
    if (!enablePromot() || promotGames.empty()) {
        PromotDebug::PrintMessage("CheckAndRemoveInstallGameCount :  enablePromot -> " + ToString(enablePromot()) +
                                  " -> promotGames count -> " + std::to_string(promotGames.size()));
        return;
    }
    // The ids are collected first and removed afterwards, because removing a game changes
    // promotGames, which the loop is walking.
    std::vector<std::string> installed;
    for (const PromotGame& game : promotGames) {
        if (IsInstalled(game)) {
            installed.push_back(game->game_id);
        }
    }
    // One simulated pass is enough: left on, each scene change in the editor would remove another
    // random share of the games.
    simulateInstallInEditor = false;
    for (const std::string& id : installed) {
        for (PromotGameList* list :
             {&promotGames, &promotBannerResourceReadyGames, &promotInterstitialGames,
              &promotInterstitialResourceReadyGames, &promotFullScreenInterstitialGames,
              &promotFullScreenInterstitialResourceReadyGames, &promotVideoGames, &promotVideoResourceReadyGames}) {
            // Candidate and ready lists are reduced together. A ready list has to stay a subset of
            // its candidates, because CheckResourceReady compares their sizes.
            RemoveInstallGameFromList(*list, id);
        }
    }
    PromotDebug::PrintMessage("CheckAndRemoveInstallGames : Remove Count :" + std::to_string(installed.size()));
    // Only a pass that itself emptied the list asks for a new one. A list that was already empty
    // returned above, so scene changes do not repeat the request.
    if (!installed.empty() && promotGames.empty()) {
        PromotDebug::LogError("CheckAndRemoveInstallGames : Empty Game List -->  Init :");
        Init(false);
    }
}

void VelmoriaManagers::RemoveInstallGameFromList(PromotGameList& list, const std::string& gameId) {
    std::erase_if(list, [&gameId](const PromotGame& game) { return game->game_id == gameId; });
}

void VelmoriaManagers::CullUnMatchResourceTypesGameList(PromotGameList& list, const ResourceTypes& types) {
    // An empty type list demands nothing, so no game is removed by it.
    std::erase_if(list, [&types](const PromotGame& game) { return !ContainTargetResourceTypes(game, types); });
}

bool VelmoriaManagers::ContainTargetResourceTypes(const PromotGame& game, const ResourceTypes& types) {
    return std::all_of(types.begin(), types.end(),
                       [&game](PromotResourceType type) { return game->GetResource(type, true) != nullptr; });
}

void VelmoriaManagers::CheckAutoFreshResourceReadyGameList() {
    // The countdown runs only while a type is waiting, so downloads that finish close together
    // share one refresh.
    if (requireAutoFreshResourceTypes.empty()) {
        return;
    }
    // Unscaled time keeps the countdown going when the game's time scale is zero.
    autoFreshResourceTypeTimeLeft -= engine::Time::unscaledDeltaTime();
    if (autoFreshResourceTypeTimeLeft > 0) {
        return;
    }
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    FreshResourceReadyGameList(false);
}

// Downloads.

PromotLoader VelmoriaManagers::GetResourceLoader(bool forceLoad, const PromotResponseBodyResourceInfo* resource) {
    // A game without the wanted resource yields no loader, which IsResourceReady reads as not
    // ready.
    if (resource == nullptr) {
        return nullptr;
    }
    PromotLoaderList& loaders = PromotResourceInfoLoaderArray::GetLoaders(items, resource->resource_type);
    int index = IndexOf(loaders, *resource);
    PromotLoader loader;
    if (index < 0) {
        // Without forceLoad a resource that has no loader is left alone, but an existing loader is
        // still passed to StartLoadResourceDatas below.
        if (!forceLoad) {
            return nullptr;
        }
        loader = std::make_shared<PromotResourceInfoLoader>(*resource);
        loaders.push_back(loader);
    } else {
        loader = loaders[index];
        // The same resource with another checksum means the file behind it has changed, so the
        // loader starts over with the new record.
        if (loader->resourceInfo.md5 != resource->md5) {
            // The download of the old file must not finish into the new record.
            if (loader->task.valid()) {
                StopCoroutine(loader->task);
                loader->task = {};
            }
            // Gives back the download slot and keeps StartLoadResourceDatas from taking the reset
            // loader for one that is still running.
            RemoveWithCheck(inRequestingInfoLoaderList, loader);
            loader->ResetInfo(*resource);
        }
    }
    // Each lookup also pushes the loader on: a loaded or running one returns at once, an idle or
    // failed one is scheduled. Polling for readiness is thus what retries failed downloads.
    StartLoadResourceDatas(loader);
    return loader;
}

void VelmoriaManagers::StartLoadResourceDatas(const PromotLoader& loader, float delay) {
    if (loader->state == State::Success) {
        return;
    }
    // State and list must agree before the call counts as a repeat. A loader parked at the limit
    // below is only in the waiting list, so it gets past this test and can start once a slot is
    // free.
    if (loader->InRequesting() && Contains(inRequestingInfoLoaderList, loader)) {
        return;
    }
    // A failed download is tried again only once the reconnect delay since its failure has passed.
    float sinceFailure = static_cast<float>(engine::Time::realtimeSinceStartup() - loader->failedAt);
    // With a reconnect delay of 10 seconds and a failure 4 seconds ago, a call with delay 0 waits
    // 6 seconds. After 25 seconds the difference is -15, the maximum is 0 and the download starts
    // at once.
    delay = std::max(delay, static_cast<float>(failReconnectDelay) - sinceFailure);
    // A limit of zero or less means no limit. With a limit of 3 and three loaders in the list, a
    // fourth is parked in the waiting list.
    if (maxResourceLoading > 0 && static_cast<int>(inRequestingInfoLoaderList.size()) >= maxResourceLoading) {
        loader->state = State::DelayInRequesting;
        AddWithCheck(waitingInfoLoaderList, loader);
        return;
    }
    RemoveWithCheck(waitingInfoLoaderList, loader);
    // The slot is taken before any delay is waited out, so a loader waiting for its reconnect time
    // counts against the limit too.
    AddWithCheck(inRequestingInfoLoaderList, loader);
    StartDownload(loader, delay);
}

void VelmoriaManagers::StartDownload(const PromotLoader& loader, float delay) {
    // The task is kept on the loader so that GetResourceLoader can stop the download when the
    // resource changes.
    loader->task = StartCoroutine(LoadResourceDatas(loader, delay));
}

void VelmoriaManagers::StartReLoadFailResourceDatas(const PromotLoader& loader) {
    StartLoadResourceDatas(loader, static_cast<float>(failReconnectDelay));
}

void VelmoriaManagers::StartLoadNextResourceDatas(bool reloadFail) {
    PromotLoader next;
    {
        // The lock covers only the choice. It ends before StartLoadResourceDatas, which takes the
        // chosen loader out of the waiting list itself.
        std::lock_guard lock(loaderListLockObj);
        if (waitingInfoLoaderList.empty() ||
            (maxResourceLoading > 0 && static_cast<int>(inRequestingInfoLoaderList.size()) >= maxResourceLoading)) {
            return;
        }
        // EndLoadResourceDatas puts failed loaders at the front, so this branch picks a failed one
        // first if there is one.
        if (reloadFail) {
            next = waitingInfoLoaderList.front();
        } else {
            // Failed loaders stay in the list and are passed over, however many lead it.
            auto found = std::find_if(waitingInfoLoaderList.begin(), waitingInfoLoaderList.end(),
                                      [](const PromotLoader& each) { return each->state != State::Failed; });
            if (found == waitingInfoLoaderList.end()) {
                return;
            }
            next = *found;
        }
    }
    StartLoadResourceDatas(next);
}

// Tries the cache first, then the web, and finally files the loader and starts the next one. The
// loader is taken by value, so the coroutine keeps it alive even if the lists drop it while a
// request is pending.
engine::Coroutine VelmoriaManagers::LoadResourceDatas(PromotLoader loader, float delay) {
    if (delay > 0) {
        loader->state = State::DelayInRequesting;
        // Real time, so a retry is not held up by a time scale of zero.
        co_await engine::WaitForSecondsRealtime(delay);
    }
    loader->state = State::InRequesting;
    // The reference stays usable across the waits because GetResourceLoader stops this coroutine
    // before it resets the record.
    const PromotResponseBodyResourceInfo& info = loader->resourceInfo;
    std::string fileName = info.GetCacheFileName();
    std::string error;
    std::string text;
    std::string cached = PromotCache::CheckCachesDirFileExitPath(fileName);
    if (!cached.empty()) {
        auto request = engine::WebRequest::Get("file://" + cached);
        request->Send();
        co_await request;
        // The checksum is compared even for a local file, so a truncated or outdated copy is not
        // used. It is deleted, and as the state is then not Success the download below follows.
        if (request->error().empty() && !request->data().empty() &&
            PromotResourceInfoLoader::CheckMd5(request->data(), info.md5)) {
            loader->SetData(request->data(), false);
        } else {
            PromotDebug::LogError("Damaged cache file " + cached + " is deleted and fetched again");
            PromotCache::DeleteCachesDirFile(fileName);
        }
    }
    if (loader->state != State::Success) {
        // The name comes from the resource record and would be used as a file in the cache, so a
        // refused one ends the load before a request is sent.
        if (!PromotCache::IsSafeFileName(fileName)) {
            PromotDebug::LogError("Refused resource " + info.ToString() + ": \"" + fileName +
                                  "\" is no file name of the cache");
            // Empty data is handed over, just as after a failed download, so refused and failed
            // resources end the same way.
            loader->SetData({}, false);
        } else if (!IsWebAddress(info.url)) {
            PromotDebug::LogError("Refused resource " + info.ToString() + ": only http and https addresses load");
            loader->SetData({}, false);
        } else {
            auto request = engine::WebRequest::Get(info.url);
            request->setTimeout(kDownloadTimeoutSeconds);
            request->Send();
            co_await request;
            error = request->error();
            text = request->text();
            // On an error the received bytes are withheld, since they may be an error page and not
            // the resource. Its text is kept separately for the expiry test below.
            loader->SetData(
                error.empty() ? std::span<const std::uint8_t>(request->data()) : std::span<const std::uint8_t>(), true);
        }
    }
    // The coroutine is about to end, so there is nothing left for GetResourceLoader to stop.
    loader->task = {};
    if (loader->state == State::Success) {
        AddNewResourceLoad(info.resource_type);
    }
    // Must run before the next download is started, because it frees the slot that
    // StartLoadNextResourceDatas counts. With a limit of 3 and three loaders listed, the next
    // could not start without it.
    EndLoadResourceDatas(loader);
    // Both texts are still empty after a cache hit or a refusal, so only a real download can count
    // as expired.
    if (CheckExpireResourceUrl(error, text)) {
        AddExpireResourceUrl(loader);
    } else {
        StartLoadNextResourceDatas();
    }
}

void VelmoriaManagers::EndLoadResourceDatas(const PromotLoader& loader) {
    // A loader that has neither succeeded nor failed keeps its place in the lists.
    if (loader->state != State::Success && loader->state != State::Failed) {
        return;
    }
    std::lock_guard lock(loaderListLockObj);
    if (loader->state == State::Failed && !Contains(waitingInfoLoaderList, loader)) {
        // A failed loader is remembered at the front of the waiting list, where the ordinary
        // search for the next download passes it over.
        waitingInfoLoaderList.insert(waitingInfoLoaderList.begin(), loader);
    }
    RemoveWithCheck(inRequestingInfoLoaderList, loader);
}

bool VelmoriaManagers::CheckExpireResourceUrl(const std::string& error, const std::string& text) const {
    // The error must hold the code and the reply body the keyword; the code alone may have another
    // cause and is treated as an ordinary failure.
    return !error.empty() && error.find(expireErrorCode) != std::string::npos &&
           text.find(expireErrorKeyWord) != std::string::npos;
}

void VelmoriaManagers::AddExpireResourceUrl(const PromotLoader& loader) {
    expiresUrlInfoLoaderList.push_back(loader);
    // A few expired URLs are tolerated; with a limit of 5 the fifth triggers a soft reset that
    // fetches the list again. That reset empties this list, so counting starts over.
    if (static_cast<int>(expiresUrlInfoLoaderList.size()) >= maxExpiresResourceUrlCount) {
        Init(false);
    }
}

void VelmoriaManagers::AddNewResourceLoad(PromotResourceType type) {
    // Only noted here; CheckAutoFreshResourceReadyGameList acts on it when its countdown has run
    // out.
    AppendAbsent(requireAutoFreshResourceTypes, type);
}

// Readiness and picks.

bool VelmoriaManagers::bannerLoaded() {
    // Goes through Instance, so asking about the banner may create the manager; null means no
    // promotion and therefore no banner.
    VelmoriaManagers* manager = Instance();
    return manager != nullptr && manager->IsPromotBannerReady();
}

bool VelmoriaManagers::IsPromotBannerReady() {
    return IsPromotReady(BannerKind());
}

bool VelmoriaManagers::IsPromotInterstitialReady() {
    return IsPromotReady(InterstitialKind());
}

bool VelmoriaManagers::IsPromotFullScreenInterstitialReady() {
    return IsPromotReady(FullScreenKind());
}

bool VelmoriaManagers::IsPromotVideoReady() {
    return IsPromotReady(VideoKind());
}

bool VelmoriaManagers::IsPromotResourceReady(std::shared_ptr<PromotResourceReadyInfo>& readyInfo,
                                             ResourceTypes& types) {
    // No types means not ready here, whereas IsResourceReady on its own would accept an empty
    // list.
    if (types.empty() || !enablePromot()) {
        return false;
    }
    std::shared_ptr<PromotResourceReadyInfo>& info = ReadyInfoFor(readyInfo, types);
    return IsPromotReady({promotGames, info->resourceReadyGames, info->resourceTypes});
}

bool VelmoriaManagers::IsPromotResourceReady(int gameCount, const ResourceTypes& types) {
    // Asks about the first games of the list only, and about all of them if there are fewer. With
    // no games the loop does not run and the answer is true.
    int count = std::min(gameCount, static_cast<int>(promotGames.size()));
    for (int i = 0; i < count; ++i) {
        if (!IsResourceReady(true, promotGames[i], types)) {
            // Stops at the first game that is not ready, so loads for later games are not
            // requested by this call until the earlier ones are done.
            return false;
        }
    }
    return true;
}

PromotGame VelmoriaManagers::GetPromotBannerInfo(bool requireReady, const PromotGame& avoid) {
    return GetPromotInfo(BannerKind(), requireReady, avoid);
}

PromotGame VelmoriaManagers::GetPromotInterstitialInfo(bool requireReady, const PromotGame& avoid) {
    return GetPromotInfo(InterstitialKind(), requireReady, avoid);
}

PromotGame VelmoriaManagers::GetPromotFullScreenInterstitialInfo(bool requireReady, const PromotGame& avoid) {
    return GetPromotInfo(FullScreenKind(), requireReady, avoid);
}

PromotGame VelmoriaManagers::GetPromotVideoInfo(bool requireReady, const PromotGame& avoid) {
    return GetPromotInfo(VideoKind(), requireReady, avoid);
}

PromotGame VelmoriaManagers::GetPromotResourceInfo(std::shared_ptr<PromotResourceReadyInfo>& readyInfo,
                                                   bool requireReady, ResourceTypes& types, const PromotGame& avoid) {
    std::shared_ptr<PromotResourceReadyInfo>& info = ReadyInfoFor(readyInfo, types);
    return GetPromotInfo({promotGames, info->resourceReadyGames, info->resourceTypes}, requireReady, avoid);
}

// Finds or creates the shared record for a set of types and stores it in the caller's pointer, so
// that callers with the same types share one ready list.
std::shared_ptr<PromotResourceReadyInfo>&
VelmoriaManagers::ReadyInfoFor(std::shared_ptr<PromotResourceReadyInfo>& readyInfo, ResourceTypes& types) {
    // The quick path for repeated calls; it compares in order and works after the first call
    // because the caller's types were sorted in place.
    if (readyInfo && readyInfo->resourceTypes == types) {
        return readyInfo;
    }
    // Sorting makes the order irrelevant: types given as B, A and as A, B lead to the same record.
    if (types.size() >= 2) {
        std::sort(types.begin(), types.end());
    }
    auto found = std::find_if(unSpeicalItemResourceReadyInfoList.begin(), unSpeicalItemResourceReadyInfoList.end(),
                              [&types](const auto& each) { return each->resourceTypes == types; });
    if (found != unSpeicalItemResourceReadyInfoList.end()) {
        readyInfo = *found;
    } else {
        readyInfo = std::make_shared<PromotResourceReadyInfo>(PromotResourceReadyInfo{types, {}});
        unSpeicalItemResourceReadyInfoList.push_back(readyInfo);
    }
    return readyInfo;
}

// Kind arrives by value, yet GetPromotInfo reads the filled ready list afterwards, so its members
// have to refer to the lists of the manager and not hold copies.
void VelmoriaManagers::CheckResourceReady(Kind kind) {
    // Equal sizes mean all candidates are ready, or that there are none, and nothing has to be
    // rebuilt. This relies on the ready list holding only games of the candidate list.
    if (kind.ready.size() == kind.candidates.size()) {
        return;
    }
    kind.ready.clear();
    int limit = preLoadPromotInterstitialResourceCount;
    for (std::size_t i = 0; i < kind.candidates.size(); ++i) {
        // With a limit of 3 the games at index 0, 1 and 2 get loaders, while the game at index 3
        // counts only if its loaders already exist. A limit of zero or less loads all of them.
        bool forceLoad = limit <= 0 || static_cast<int>(i) < limit;
        if (IsResourceReady(forceLoad, kind.candidates[i], kind.types)) {
            kind.ready.push_back(kind.candidates[i]);
        }
    }
}

bool VelmoriaManagers::IsResourceReady(bool forceLoad, const PromotGame& game, const ResourceTypes& types) {
    bool ready = true;
    for (PromotResourceType type : types) {
        // Runs for each type even after one was found missing, so all resources of a game start
        // loading together instead of one per check.
        PromotLoader loader = GetResourceLoader(forceLoad, game->GetResource(type, false));
        ready = ready && loader != nullptr && loader->state == State::Success;
    }
    return ready;
}

PromotGame VelmoriaManagers::GetPromotInfo(Kind kind, bool requireReady, const PromotGame& avoid) {
    CheckResourceReady(kind);
    // When nothing is ready and the caller does not insist, a candidate is returned whose
    // resources may still be loading. When the caller insists, the empty ready list yields null.
    const PromotGameList& choices = requireReady || !kind.ready.empty() ? kind.ready : kind.candidates;
    return GetRandomGamsInfo(choices, avoid);
}

bool VelmoriaManagers::IsPromotReady(Kind kind) {
    // One ready game is enough for an answer without a rebuild. Only with an empty ready list does
    // the pick run, and with it the downloads; while promotion is off neither happens.
    return enablePromot() && (!kind.ready.empty() || GetPromotInfo(kind, true, nullptr) != nullptr);
}

PromotGame VelmoriaManagers::GetRandomGamsInfo(const PromotGameList& games, const PromotGame& avoid) {
    if (games.empty()) {
        return nullptr;
    }
    // A single game is returned even if it is the one to avoid, since repeating it is better than
    // showing nothing.
    if (games.size() == 1) {
        return games.front();
    }
    // Works on a copy, because the game to avoid must stay in the caller's list. At least two
    // games are present and at most one is erased, so the count below is not zero.
    temp_Cache_randomGamesList = games;
    if (avoid && !avoid->game_id.empty()) {
        auto found = std::find_if(temp_Cache_randomGamesList.begin(), temp_Cache_randomGamesList.end(),
                                  [&avoid](const PromotGame& each) { return each->game_id == avoid->game_id; });
        if (found != temp_Cache_randomGamesList.end()) {
            temp_Cache_randomGamesList.erase(found);
        }
    }
    int count = static_cast<int>(temp_Cache_randomGamesList.size());
    int draw = engine::Random::Range(0, kRandomSpread * count);
    // With three games the draw comes from a range of 300; a draw of 157 leaves remainder 1 and
    // picks the second game.
    return temp_Cache_randomGamesList[draw % count];
}

void VelmoriaManagers::FreshResourceReadyGameList(bool forceFresh) {
    auto fresh = [&](const ResourceTypes& types) {
        return forceFresh || ContainOneTargetResourceType(types, requireAutoFreshResourceTypes);
    };
    // The results of these four calls are ignored; they are made because an empty ready list is
    // then rebuilt and missing downloads are started.
    if (fresh(promotBannerResourceTypes)) {
        IsPromotBannerReady();
    }
    if (fresh(promotInterstitialResourceTypes)) {
        IsPromotInterstitialReady();
    }
    if (fresh(promotFullScreenInterstitialResourceTypes)) {
        IsPromotFullScreenInterstitialReady();
    }
    if (fresh(promotVideoResourceTypes)) {
        IsPromotVideoReady();
    }
    // Cleared only after all four kinds have looked at it, since one resource type can serve
    // several kinds.
    requireAutoFreshResourceTypes.clear();
}

bool VelmoriaManagers::ContainOneTargetResourceType(const ResourceTypes& required, const ResourceTypes& fresh) {
    return std::any_of(required.begin(), required.end(), [&fresh](PromotResourceType type) {
        return std::find(fresh.begin(), fresh.end(), type) != fresh.end();
    });
}

// House banner state.

void VelmoriaManagers::ShowBannerAd(const PromotBannerShowOptions& options) {
    // The wish is recorded even if the banner is hidden below, so UnLockBanner can show it later
    // with the stored options.
    isBannerWantShowNow = true;
    CopyShowOptions(options, preBannerShowOptions);
    PromotBanner* banner =
        PromotBanner::Load(currentPromotBannerItem, preBannerShowOptions.Size, preBannerShowOptions.Position);
    // The banner is loaded even while locked or disabled and only hidden, so the widget exists
    // when the lock goes.
    if (banner != nullptr && (CheckIsLockBanner() || !enablePromot())) {
        PromotItem::Hide(currentPromotBannerItem);
    }
}

void VelmoriaManagers::HideBannerAd() {
    // Withdraws the wish but keeps the widget; DestroyBannerAd removes it too.
    isBannerWantShowNow = false;
    PromotItem::Hide(currentPromotBannerItem);
}

void VelmoriaManagers::DestroyBannerAd() {
    isBannerWantShowNow = false;
    PromotItem::Destroy(currentPromotBannerItem);
}

void VelmoriaManagers::LoadBanner(const PromotBannerShowOptions& options, bool hide) {
    ShowBannerAd(options);
    if (hide) {
        // The wish ends up withdrawn, so a banner loaded this way does not appear when a lock is
        // released.
        HideBannerAd();
    }
}

void VelmoriaManagers::LockBanner(engine::GameObject* item) {
    // Uses the existing instance and does not call Instance, so locking does not create a manager.
    if (!_instance || item == nullptr) {
        return;
    }
    std::vector<engine::Ref<engine::GameObject>>& locks = _instance->lockBannerItems;
    // An object holds at most one lock, so repeated calls are undone by a single UnLockBanner.
    if (std::any_of(locks.begin(), locks.end(), [item](const auto& each) { return each.get() == item; })) {
        return;
    }
    PromotItem::Hide(_instance->currentPromotBannerItem);
    locks.emplace_back(item);
}

bool VelmoriaManagers::IsInShowingBanner() {
    return isBannerWantShowNow && _instance && _instance->IsPromotBannerReady() && !_instance->CheckIsLockBanner() &&
           _instance->currentPromotBannerItem;
}

bool VelmoriaManagers::InShowingPromotMoregames() const {
    return currentPromotMoregames && currentPromotMoregames->gameObject()->activeSelf();
}

bool VelmoriaManagers::InShowingInterstitalTypePromotItem() const {
    auto showing = [](const auto& widget) { return widget && widget->gameObject()->activeSelf(); };
    return showing(currentPromotInterstital) || showing(currentPromotFullScreenInterstital);
}

void VelmoriaManagers::UnLockBanner(engine::GameObject* item) {
    if (!_instance || item == nullptr) {
        return;
    }
    std::vector<engine::Ref<engine::GameObject>>& locks = _instance->lockBannerItems;
    auto found = std::find_if(locks.begin(), locks.end(), [item](const auto& each) { return each.get() == item; });
    if (found == locks.end()) {
        return;
    }
    locks.erase(found);
    // Other objects may still hold locks; the banner returns only with the last one, and only if
    // it is still wanted.
    if (isBannerWantShowNow && !_instance->CheckIsLockBanner()) {
        _instance->ShowBannerAd(preBannerShowOptions);
    }
}

bool VelmoriaManagers::CheckIsLockBanner() {
    // Locks of destroyed objects are removed first; otherwise an object that went away without
    // unlocking would hide the banner for good.
    ClearNullLockBannerItems();
    return !lockBannerItems.empty();
}

void VelmoriaManagers::ClearNullLockBannerItems() {
    std::erase_if(lockBannerItems, [](const engine::Ref<engine::GameObject>& each) { return !each; });
}

bool VelmoriaManagers::CompareShowOptions(const PromotBannerShowOptions& a, const PromotBannerShowOptions& b) {
    return a.Position == b.Position && a.Size == b.Size;
}

void VelmoriaManagers::CopyShowOptions(const PromotBannerShowOptions& from, PromotBannerShowOptions& to) {
    to.Position = from.Position;
    to.Size = from.Size;
}

std::string VelmoriaManagers::GetOptionsInfo(const PromotBannerShowOptions& options) {
    return engine::text::Format("{0},{1}", engine::EnumToString(options.Position), engine::EnumToString(options.Size));
}

bool VelmoriaManagers::ShowInterstitialAds() {
    // The readiness check may itself start downloads, so a call that returns false can prepare a
    // later one that succeeds.
    bool ready = IsPromotInterstitialReady();
    PromotDebug::Log("enablePromot" + ToString(enablePromot()) + " --> IsPromotInterstitialReady:" + ToString(ready));
    if (!ready || !enablePromot()) {
        return false;
    }
    return PromotItem::Display(currentPromotInterstital) != nullptr;
}

bool VelmoriaManagers::ShowFullScreenInterstitialAds() {
    bool ready = IsPromotFullScreenInterstitialReady();
    PromotDebug::Log("enablePromot" + ToString(enablePromot()) +
                     " --> IsPromotFullScreenInterstitialReady:" + ToString(ready));
    if (!ready || !enablePromot()) {
        return false;
    }
    return PromotItem::Display(currentPromotFullScreenInterstital) != nullptr;
}

bool VelmoriaManagers::OpenGameMarketPage() {
    return PromotPlatForm::OpenMarketPage(promotFlag->game_url);
}

bool VelmoriaManagers::OpenPromotMoreGames(bool isPublisher) {
    bool result = true;
    if (isPublisher) {
        result = PromotPlatForm::OpenMarketPage(promotFlag->account_url);
    } else {
        // Creating the widget does not affect the result, which stays true on this branch; only
        // opening the publisher page can report failure.
        PromotItem::CheckAndCreate(currentPromotMoregames);
    }
    PromotDebug::Log("Open Promot MoreGames : isPublisher" + ToString(isPublisher) + " -> result :" + ToString(result));
    return result;
}

// Statistics.

void VelmoriaManagers::AddPromotEvents(std::vector<PromotEventBodyPromotIDs>& list, const PromotGame& game,
                                       std::vector<std::string> resourceIds) {
    std::string name = game ? game->name : std::string();
    // An event without a game or resource ids is logged and not queued.
    if (!game || resourceIds.empty()) {
        PromotDebug::LogError(engine::text::Format(name + " -> Null Promot Event Resource Ids of {0}, ", name));
        return;
    }
    list.emplace_back(game->game_id, std::move(resourceIds));
}

void VelmoriaManagers::AddClickEvent(const PromotGame& game, std::vector<std::string> resourceIds) {
    AddPromotEvents(currentClickEventIds, game, std::move(resourceIds));
    SendPromotEventsToServer(true);
}

void VelmoriaManagers::AddDisplayedEvent(const PromotGame& game, std::vector<std::string> resourceIds,
                                         bool checkSendCondition) {
    AddPromotEvents(currentDisplayedEventIds, game, std::move(resourceIds));
    // Passing false only queues the event, so a caller can collect several and let a later call
    // send them in one request.
    if (checkSendCondition) {
        SendPromotEventsToServer(false);
    }
}

// Clicks and displays share this code but have separate queues and send times, so one kind does
// not delay the other.
void VelmoriaManagers::SendPromotEventsToServer(bool clicks) {
    float& lastSend = clicks ? preSendClickEventTime : preSendDisplayEventTime;
    std::vector<PromotEventBodyPromotIDs>& current = clicks ? currentClickEventIds : currentDisplayedEventIds;
    float now = RealTime();
    // With a minimum gap of 5 and a last send at 100, a call at 103 finds 100 > 98 and leaves the
    // events queued, while a call at 105 finds 100 > 100 false and sends.
    if (lastSend > now - minSendEventOffsetTime) {
        return;
    }
    // Set when sending starts and not on the reply, so a failed send keeps the minimum gap as
    // well.
    lastSend = now;
    std::vector<PromotEventBodyPromotIDs>& inSending = clicks ? inSendingClickEventIds : inSendingDisplayedEventIds;
    // The events move to the sending list, so new ones can queue up during the request and a
    // failure knows which to put back.
    inSending.insert(inSending.end(), current.begin(), current.end());
    current.clear();
    std::string handler = clicks ? "SendClickEvent" : "SendDisplayedEvent";
    engine::Ref<VelmoriaManagers> self(this);
    // The kind and the handler name are captured by value, because the reply arrives after this
    // method has returned.
    auto success = [self, clicks, handler](std::shared_ptr<PromotResponseBodyMessage> reply) {
        if (!self) {
            return;
        }
        (clicks ? self->inSendingClickEventIds : self->inSendingDisplayedEventIds).clear();
        PromotDebug::Log(handler + "Success:" + reply->ToString());
    };
    auto fail = [self, clicks, handler](const std::string& text) {
        if (!self) {
            return;
        }
        auto& sending = clicks ? self->inSendingClickEventIds : self->inSendingDisplayedEventIds;
        auto& waiting = clicks ? self->currentClickEventIds : self->currentDisplayedEventIds;
        // Failed events go back behind those queued meanwhile and are sent with the next batch
        // that passes the time gate; nothing is resent from here.
        waiting.insert(waiting.end(), sending.begin(), sending.end());
        sending.clear();
        PromotDebug::LogError(handler + "Fail:" + text);
    };
    // The connector takes the ids by value, so clearing the sending list in a callback does not
    // touch the request. The false argument keeps statistics out of the busy flag.
    StartCoroutine(clicks ? ServerConnector::SendClickEvenst(success, fail, false, inSending)
                          : ServerConnector::SendDisplayedEvenst(success, fail, false, inSending));
}

} // namespace parkgame
