/*
 * Ties server replies, resource downloads and the house-ad widgets together through one object
 * whose lists are the shared state. Data runs from the request methods into their Success or Fail
 * handlers, on into the promoted list and the per-kind candidate and ready lists, and out through
 * the ready checks and the pick methods. The private Kind bundles one ad kind's lists and types,
 * so that a single set of helpers can serve banner, interstitial, full-screen and video. Banner
 * intent and last options are static and so outlive any one instance, while locks, queues and
 * event lists belong to the instance.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "src/promo/GetGameInfoRequest.h"
#include "src/promo/PromotBanner.h"
#include "src/promo/PromotBannerShowOptions.h"
#include "src/promo/PromotFullScreenInterstital.h"
#include "src/promo/PromotInterstital.h"
#include "src/promo/PromotMoregames.h"
#include "src/promo/PromotPlatformType.h"
#include "src/promo/PromotRequestBodies.h"
#include "src/promo/PromotResourceInfoLoader.h"
#include "src/promo/PromotResponseBodies.h"

namespace parkgame {

// The one manager of the cross-promotion client. It asks the server whether to promote, reports the game
// start, fetches the promoted games and sorts them into candidates per kind of house ad, downloads their
// resources (at most five at once) into the shared cache, tells which kinds are ready, picks games at random,
// keeps the house banner's wanted state and locks, and reports impressions and clicks. It lives for the whole
// run and is made from its template on first use.
class VelmoriaManagers : public engine::Behaviour {
    ENGINE_COMPONENT(VelmoriaManagers, engine::Behaviour)
public:
    using GetPromotGameFunc = std::function<PromotGame(const PromotGame& avoid)>;
    using GetPromotGameFunc2 =
        std::function<PromotGame(std::shared_ptr<PromotResourceReadyInfo>& readyInfo,
                                 std::vector<PromotResourceType>& types, const PromotGame& avoid)>;
    using ResourceTypes = std::vector<PromotResourceType>;

    static inline engine::Ref<VelmoriaManagers> _instance;
    static inline bool firstInit = true;
    // Records only that a banner is wanted. It can be true while nothing is visible, because
    // IsInShowingBanner also asks for readiness and for no lock.
    static inline bool isBannerWantShowNow = false;
    // Used by ShowBannerAd() without arguments; until something is copied in, it holds the default
    // options.
    static inline PromotBannerShowOptions preBannerShowOptions;
    static inline PromotGameList temp_Cache_randomGamesList;

    std::string nowLoadScene;
    std::string _bundle;
    PromotPlatformType _platform = PromotPlatformType::Unknown;
    bool debugFlag = false;
    bool simulateInstallInEditor = false;
    bool _cullInstalledGames = true;
    int failReconnectDelay = 10;
    float autoFreshResourceTypeTimeInterval = 10;
    float autoFreshResourceTypeTimeLeft = 0;
    ResourceTypes requireAutoFreshResourceTypes;
    // Allocated at construction because enablePromot() and setEnablePromot() dereference it
    // without a null check. Whatever is assigned later must be non-null too.
    std::shared_ptr<PromotResponseBodyPromotFlag> promotFlag = std::make_shared<PromotResponseBodyPromotFlag>();
    bool hasRetryRequestPromotFlag = false;
    ResourceTypes promotListResourceTypes;
    bool hasRetryRequestPromotList = false;
    PromotGameList promotGames;
    std::vector<std::shared_ptr<PromotResourceReadyInfo>> unSpeicalItemResourceReadyInfoList;
    // Starts with Icon, whereas the interstitial, full-screen and video type lists start empty and
    // have to be filled elsewhere.
    ResourceTypes promotBannerResourceTypes{PromotResourceType::Icon};
    // The banner has a ready list but no candidate list of its own; BannerKind() uses promotGames
    // for that.
    PromotGameList promotBannerResourceReadyGames;
    ResourceTypes promotInterstitialResourceTypes;
    PromotGameList promotInterstitialGames;
    PromotGameList promotInterstitialResourceReadyGames;
    ResourceTypes promotFullScreenInterstitialResourceTypes;
    PromotGameList promotFullScreenInterstitialGames;
    PromotGameList promotFullScreenInterstitialResourceReadyGames;
    ResourceTypes promotVideoResourceTypes;
    PromotGameList promotVideoGames;
    PromotGameList promotVideoResourceReadyGames;
    PromotGameList promotGames_Installed;
    PromotGameList promotGames_Addition;
    // Counts from 1, which leaves -1 free as the mark that the last page has been reached.
    // HasReachUnPromotListEnd() tests for exactly that value, so resetting the list means setting
    // this back to a page number.
    int unPromotGamesCurrentPage = 1;
    int unPromotGamesPageElementCount = -1;
    PromotGameList unPromotGames;
    ResourceTypes unPromotResourceTypes{PromotResourceType::Icon};
    // Kept apart from the un-promoted queue below, since the two lists arrive through different
    // requests and their waiting callers are answered separately.
    std::vector<GameInfoRequest> cacheGetPromotGameInfosCallbacks;
    std::vector<GameInfoRequest> cacheGetUnPromotGameInfosCallbacks;
    int maxVideoCacheResourceCount = 10;
    int maxImageCacheResourceCount = 200;
    int preLoadPromotInterstitialResourceCount = 5;
    int maxResourceLoading = 5;
    PromotLoaderList inRequestingInfoLoaderList;
    PromotLoaderList waitingInfoLoaderList;
    std::vector<PromotResourceInfoLoaderArray> items;
    std::string expireErrorCode = "403";
    std::string expireErrorKeyWord = "<Expires>";
    int maxExpiresResourceUrlCount = 0;
    PromotLoaderList expiresUrlInfoLoaderList;
    // Holds the locking objects rather than one flag, so several owners can keep the banner locked
    // at the same time and each release concerns its own object.
    std::vector<engine::Ref<engine::GameObject>> lockBannerItems;
    // The house-ad widgets, made from their templates on first display.
    engine::Ref<PromotBanner> currentPromotBannerItem;
    engine::Ref<PromotInterstital> currentPromotInterstital;
    engine::Ref<PromotFullScreenInterstital> currentPromotFullScreenInterstital;
    engine::Ref<PromotMoregames> currentPromotMoregames;
    // One interval serves both sorts of event, but clicks and displays each have their own
    // previous send time, so sending one does not postpone the other.
    float minSendEventOffsetTime = 60;
    float preSendClickEventTime = 0;
    float preSendDisplayEventTime = 0;
    // Clicks and displays each have a current list and an in-sending list, so new events can
    // gather without mixing into a batch already on its way.
    std::vector<PromotEventBodyPromotIDs> currentClickEventIds;
    std::vector<PromotEventBodyPromotIDs> inSendingClickEventIds;
    std::vector<PromotEventBodyPromotIDs> currentDisplayedEventIds;
    std::vector<PromotEventBodyPromotIDs> inSendingDisplayedEventIds;

    static void Describe(engine::TypeBuilder<VelmoriaManagers>& t);

    // The manager, found in the scene or made once from its template; null after a failed first creation.
    static VelmoriaManagers* Instance();
    static std::string GetTargetName() { return "VelmoriaManagers"; }
    // IOS on the iPhone player, Android everywhere else.
    static PromotPlatformType DetectPromotPlayformType();

    // Not const, unlike cullInstalledGames(), so it cannot be called through a const manager and
    // callers should not assume that it leaves the object unchanged. The same goes for platform().
    std::string bundle();
    void setBundle(std::string value) { _bundle = std::move(value); }
    PromotPlatformType platform();
    void setPlatform(PromotPlatformType value) { _platform = value; }
    bool cullInstalledGames() const { return _cullInstalledGames; }
    void setCullInstalledGames(bool value);
    void SetCullInstallFlag(bool flag) { setCullInstalledGames(flag); }
    // The switch lives inside the reply object, not in the manager. Pointing promotFlag at another
    // reply therefore also replaces a value set earlier through setEnablePromot().
    bool enablePromot() const { return promotFlag->enable_promote_other; }
    void setEnablePromot(bool value) { promotFlag->enable_promote_other = value; }
    // Gives 0 while promotion is off, even when games are loaded: with 12 entries in promotGames
    // it returns 12 when enabled and 0 when disabled. Code that needs the real size must read the
    // list itself.
    int promotGamesCount() const { return enablePromot() ? static_cast<int>(promotGames.size()) : 0; }
    // False can mean that nothing is loaded or merely that promotion is switched off, so it does
    // not by itself prove that the list is empty.
    bool hasLoadPromotGameList() const { return promotGamesCount() > 0; }
    // The more-games window exists and is active.
    bool InShowingPromotMoregames() const;
    bool IsInstalled(const PromotGame& game);
    void Init(bool forceClearAll = true);
    void SetDebug() { SetDebug(debugFlag); }
    void SetDebug(bool flag);
    static bool inActioning();
    static std::string GetCurrentSceneName();
    void ClampCacheResourceCount();

    // Server flow.
    void RequestPromotFlagFromServer();
    // Takes the reply as the same shared pointer type as promotFlag, so the reply can be kept
    // without copying its contents.
    void RequestPromotFlagSuccess(std::shared_ptr<PromotResponseBodyPromotFlag> reply);
    void RequestPromotFlagFail(const std::string& text);
    void SendGameStartEventToServer();
    void SendGameStartEventSuccess(std::shared_ptr<PromotResponseBodyMessage> reply);
    void SendGameStartEventFail(const std::string& text);
    void RequestPromotListFromServer();
    void RequestPromotListSuccess(std::shared_ptr<PromotResponseBodyOnPromotGames> reply);
    void RequestPromotListFail(const std::string& text);
    void CheckAndRemoveInstallGames();
    // Works on the one list it is given. A game can sit in the promoted list and in several
    // per-kind lists at once, so dropping it everywhere takes a call for each list.
    static void RemoveInstallGameFromList(PromotGameList& list, const std::string& gameId);
    // Edits the list in place and returns nothing. Pass a copy when the full set is still needed,
    // above all for promotGames, which also feeds the banner.
    static void CullUnMatchResourceTypesGameList(PromotGameList& list, const ResourceTypes& types);
    static bool ContainTargetResourceTypes(const PromotGame& game, const ResourceTypes& types);
    void CheckAutoFreshResourceReadyGameList();

    // Downloads.
    PromotLoader GetResourceLoader(bool forceLoad, const PromotResponseBodyResourceInfo* resource);
    void StartLoadResourceDatas(const PromotLoader& loader, float delay = 0);
    void StartReLoadFailResourceDatas(const PromotLoader& loader);
    void StartLoadNextResourceDatas(bool reloadFail = false);
    void EndLoadResourceDatas(const PromotLoader& loader);
    // Const, so it only judges the failure; recording the loader is left to
    // AddExpireResourceUrl().
    bool CheckExpireResourceUrl(const std::string& error, const std::string& text) const;
    void AddExpireResourceUrl(const PromotLoader& loader);
    void AddNewResourceLoad(PromotResourceType type);

    // Readiness and picks.
    static bool bannerLoaded();
    // The ready checks are not const, and the Kind they can work on gives write access to the
    // ready list. Do not call them while iterating over one of those lists.
    bool IsPromotBannerReady();
    bool IsPromotInterstitialReady();
    bool IsPromotFullScreenInterstitialReady();
    bool IsPromotVideoReady();
    bool IsPromotResourceReady(std::shared_ptr<PromotResourceReadyInfo>& readyInfo, ResourceTypes& types);
    bool IsPromotResourceReady(int gameCount, const ResourceTypes& types);
    PromotGame GetPromotBannerInfo(bool requireReady, const PromotGame& avoid);
    // Leaving out requireReady means true, so this form asks for a game whose resources are ready.
    // Pass false explicitly to accept one that is not.
    PromotGame GetPromotBannerInfo(const PromotGame& avoid) { return GetPromotBannerInfo(true, avoid); }
    PromotGame GetPromotInterstitialInfo(bool requireReady, const PromotGame& avoid);
    PromotGame GetPromotInterstitialInfo(const PromotGame& avoid) { return GetPromotInterstitialInfo(true, avoid); }
    PromotGame GetPromotFullScreenInterstitialInfo(bool requireReady, const PromotGame& avoid);
    PromotGame GetPromotFullScreenInterstitialInfo(const PromotGame& avoid) {
        return GetPromotFullScreenInterstitialInfo(true, avoid);
    }
    PromotGame GetPromotVideoInfo(bool requireReady, const PromotGame& avoid);
    PromotGame GetPromotVideoInfo(const PromotGame& avoid) { return GetPromotVideoInfo(true, avoid); }
    // Here requireReady is the second argument, not the first as in the per-kind picks, because
    // the caller brings its own ready info and type list instead of using a Kind.
    PromotGame GetPromotResourceInfo(std::shared_ptr<PromotResourceReadyInfo>& readyInfo, bool requireReady,
                                     ResourceTypes& types, const PromotGame& avoid);
    bool IsResourceReady(bool forceLoad, const PromotGame& game, const ResourceTypes& types);
    // Static, so it sees nothing but its arguments: the caller decides readiness by passing either
    // the candidate list or the ready list.
    static PromotGame GetRandomGamsInfo(const PromotGameList& games, const PromotGame& avoid);
    void FreshResourceReadyGameList(bool forceFresh);
    static bool ContainOneTargetResourceType(const ResourceTypes& required, const ResourceTypes& fresh);

    // House banner state.
    void ShowBannerAd(const PromotBannerShowOptions& options);
    // The reference handed on is the static itself, not a copy. Any write to preBannerShowOptions
    // during the call also changes the options being read.
    void ShowBannerAd() { ShowBannerAd(preBannerShowOptions); }
    void HideBannerAd();
    void DestroyBannerAd();
    void LoadBanner(const PromotBannerShowOptions& options, bool hide = false);
    static void LockBanner(engine::GameObject* item);
    // Give it the same object that was passed to LockBanner(), because locks are listed by object.
    static void UnLockBanner(engine::GameObject* item);
    bool CheckIsLockBanner();
    void ClearNullLockBannerItems();
    // Wanted, ready, not locked and on screen.
    static bool IsInShowingBanner();
    // Whether a house interstitial of either kind is on screen.
    bool InShowingInterstitalTypePromotItem() const;
    static bool CompareShowOptions(const PromotBannerShowOptions& a, const PromotBannerShowOptions& b);
    static void CopyShowOptions(const PromotBannerShowOptions& from, PromotBannerShowOptions& to);
    static std::string GetOptionsInfo(const PromotBannerShowOptions& options);
    // House interstitials: shown when their kind is ready and promotion is on.
    bool ShowInterstitialAds();
    bool ShowFullScreenInterstitialAds();

    // Store pages.
    bool OpenGameMarketPage();
    bool OpenPromotMoreGames(bool isPublisher);

    // Game lists of the list widgets: the promoted games at once, the un-promoted ones page by page.
    GameInfoRequest GetPromotGameInfos(engine::GameObject* item, GetGameInfoRequest::Callback callback);
    GameInfoRequest GetUnPromotGameInfos(engine::GameObject* item, GetGameInfoRequest::Callback callback,
                                         int startIndex);
    bool HasReachUnPromotListEnd() const { return unPromotGamesCurrentPage == -1; }
    // Asks whether the wanted window runs past what is loaded. With 20 games loaded, index 18 and
    // count 5, 20 < 23 calls for another page; with count 2, 20 < 20 is false and the list
    // suffices. Once the last page is reached it stays false, which stops endless requests for a
    // window that can never be filled.
    bool NeedLoadMore(int currentCount, int targetIndex, int targetCount) const {
        return currentCount < targetIndex + targetCount && !HasReachUnPromotListEnd();
    }
    void RequestUnPromotListFromServer();
    void RequestUnPromotListSuccess(std::shared_ptr<PromotResponseBodyUnPromotGames> reply);
    void RequestUnPromotListFail(const std::string& text);
    void RequestAdditionResourceFromServer(const PromotGameList& games);
    void RequestAdditionResourceSuccess(std::shared_ptr<PromotResponseBodyAdditionPromotGames> reply);
    void RequestAdditionResourceFail(const std::string& text);
    int GetAdditionGameIndex(const std::string& gameId) const;
    void InvokePromotGameInfosCallback();
    void InvokeUnPromotGameInfosCallback();
    // Takes the queue as an argument so that promoted and un-promoted requests can share the same
    // code. The request is also returned, so the caller can keep hold of it.
    static GameInfoRequest CreateInvokRequestList(std::vector<GameInfoRequest>& queue, engine::GameObject* item,
                                                  GetGameInfoRequest::Callback callback, int targetIndex);
    static void InvokRequestList(std::vector<GameInfoRequest>& queue,
                                 const GetGameInfoRequest::InvokRequestMethod& method);

    // Statistics: what a game widget showed or had clicked, by the game and the resource ids it showed.
    void AddClickEvent(const PromotGame& game, std::vector<std::string> resourceIds);
    // The resource ids come by value, so a caller that is done with its vector can move it in.
    void AddDisplayedEvent(const PromotGame& game, std::vector<std::string> resourceIds,
                           bool checkSendCondition = false);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Holds references, so copying a Kind is cheap and writes through any copy reach the manager's
    // own lists. It must not outlive the manager, for instance in a stored callback.
    struct Kind {
        PromotGameList& candidates;
        PromotGameList& ready;
        const ResourceTypes& types;
    };
    // Candidates are promotGames itself, so a helper that removed candidates here would shrink the
    // whole promoted list. In all these initialisers the order is candidates, ready, types; the
    // first two have the same type, so swapping them would still compile.
    Kind BannerKind() { return {promotGames, promotBannerResourceReadyGames, promotBannerResourceTypes}; }
    Kind InterstitialKind() {
        return {promotInterstitialGames, promotInterstitialResourceReadyGames, promotInterstitialResourceTypes};
    }
    Kind FullScreenKind() {
        return {promotFullScreenInterstitialGames, promotFullScreenInterstitialResourceReadyGames,
                promotFullScreenInterstitialResourceTypes};
    }
    Kind VideoKind() { return {promotVideoGames, promotVideoResourceReadyGames, promotVideoResourceTypes}; }

    static void RenameInstance();
    void CheckResourceReady(Kind kind);
    // Common form of the four public per-kind picks; the Kind argument supplies what differs
    // between them.
    PromotGame GetPromotInfo(Kind kind, bool requireReady, const PromotGame& avoid);
    bool IsPromotReady(Kind kind);
    // Returns a reference to the pointer, so assigning to the result changes the stored pointer.
    // If it refers to a vector element, it becomes invalid when that vector grows, so do not hold
    // it across code that adds entries.
    std::shared_ptr<PromotResourceReadyInfo>& ReadyInfoFor(std::shared_ptr<PromotResourceReadyInfo>& readyInfo,
                                                           ResourceTypes& types);
    // The loader is taken by value because a coroutine goes on after the starting call has
    // returned; a reference parameter could dangle by then.
    engine::Coroutine LoadResourceDatas(PromotLoader loader, float delay);
    void StartDownload(const PromotLoader& loader, float delay);
    // The target list is a parameter, so clicks and displays can be gathered by the same code.
    void AddPromotEvents(std::vector<PromotEventBodyPromotIDs>& list, const PromotGame& game,
                         std::vector<std::string> resourceIds);
    void SendPromotEventsToServer(bool clicks);
    void ClearLists(bool forceClearAll);
    bool AnswerUnPromotRequest(GetGameInfoRequest& request);
    // Waiting requests are told that they failed, so that their lists may ask again.
    static void DropRequests(std::vector<GameInfoRequest>& queue);
};

} // namespace parkgame
