// The manager's un-promoted pages, the replacements of installed promoted games and the list widgets' requests.
#include <algorithm>

#include "src/promo/JsonCustom.h"
#include "src/promo/PromotDebug.h"
#include "src/promo/ServerConnector.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

namespace {

using State = PromotResourceInfoLoaderState;

// Log lines go through this helper so that an empty game handle prints as "null" instead of being
// dereferenced.
std::string Text(const PromotGame& game) {
    return game ? game->ToString() : std::string("null");
}

} // namespace

// The request is queued first and the queue is walked straight after, so when promoted games are
// already held the callback runs before this method returns. Otherwise the request stays queued
// until RequestAdditionResourceSuccess or RequestUnPromotListSuccess walks the queue again.
GameInfoRequest VelmoriaManagers::GetPromotGameInfos(engine::GameObject* item, GetGameInfoRequest::Callback callback) {
    GameInfoRequest request = CreateInvokRequestList(cacheGetPromotGameInfosCallbacks, item, std::move(callback), 0);
    InvokePromotGameInfosCallback();
    return request;
}

// Tries to answer from the games already held, then decides whether another page must be fetched.
// The callback may therefore run inside this call, and a request that cannot be answered yet stays
// in the queue for RequestUnPromotListSuccess.
GameInfoRequest VelmoriaManagers::GetUnPromotGameInfos(engine::GameObject* item, GetGameInfoRequest::Callback callback,
                                                       int startIndex) {
    GameInfoRequest request =
        CreateInvokRequestList(cacheGetUnPromotGameInfosCallbacks, item, std::move(callback), startIndex);
    InvokeUnPromotGameInfosCallback();
    if (inActioning()) {
        return request;
    }
    if (NeedLoadMore(static_cast<int>(unPromotGames.size()), startIndex, unPromotGamesPageElementCount)) {
        RequestUnPromotListFromServer();
    }
    return request;
}

void VelmoriaManagers::RequestUnPromotListFromServer() {
    PromotDebug::PrintMessage("RequestUnPromotListFromServer : target Page " +
                              std::to_string(unPromotGamesCurrentPage));
    if (!enablePromot()) {
        RequestUnPromotListFail(std::string(PromotDebug::HasDisablePromot));
        return;
    }
    if (HasReachUnPromotListEnd()) {
        RequestUnPromotListFail(std::string(PromotDebug::HasReachTheEnd));
        return;
    }
    // The replies arrive after this method has returned, so the lambdas hold an engine reference
    // and test it before touching the manager.
    engine::Ref<VelmoriaManagers> self(this);
    StartCoroutine(ServerConnector::RequestUnPromotGameList(
        bundle(), platform(), unPromotGamesCurrentPage,
        [self](std::shared_ptr<PromotResponseBodyUnPromotGames> reply) {
            if (self) {
                self->RequestUnPromotListSuccess(std::move(reply));
            }
        },
        [self](const std::string& text) {
            if (self) {
                self->RequestUnPromotListFail(text);
            }
        },
        unPromotResourceTypes));
}

// A failure leaves the page number and the queue as they were. The waiting requests are not told,
// and a later load asks for the same page again.
void VelmoriaManagers::RequestUnPromotListFail(const std::string& text) {
    PromotDebug::LogError("RequestUnPromotListFail:" + text);
}

// Handles one page: advances the page number, filters the games, sets some aside as replacements
// for installed promoted games, and appends the rest to the un-promoted list. Only then are the
// waiting requests answered, so they see the list with this page in it.
void VelmoriaManagers::RequestUnPromotListSuccess(std::shared_ptr<PromotResponseBodyUnPromotGames> reply) {
    try {
        PromotGameList games = reply->games;
        PromotDebug::PrintMessage("GetUnPromotListSuccess:" + reply->ResponeState() +
                                  ", current page :" + std::to_string(unPromotGamesCurrentPage) +
                                  ", game Count :" + std::to_string(games.size()));
        if (games.empty()) {
            PromotDebug::PrintMessage("RequestUnPromotListSuccess Reach End page :" +
                                      std::to_string(unPromotGamesCurrentPage));
            unPromotGamesCurrentPage = -1;
        } else {
            ++unPromotGamesCurrentPage;
            // The page size is taken once, from the first non-empty reply, and before the filters
            // below shrink it. If 10 games arrive and 4 are filtered out, the size is 10 with 6
            // games held, so a request for start 0 waits and the next page is loaded.
            if (unPromotGamesPageElementCount <= 0) {
                unPromotGamesPageElementCount = static_cast<int>(games.size());
            }
            CullUnMatchResourceTypesGameList(games, unPromotResourceTypes);
            if (cullInstalledGames()) {
                std::erase_if(games, [this](const PromotGame& game) { return IsInstalled(game); });
            }
            PromotGameList chosen;
            // Replacements are needed only while fewer games wait in promotGames_Addition than
            // there are entries in promotGames_Installed. The two lists are matched by index.
            const bool replacing = promotGames_Addition.size() < promotGames_Installed.size() && !games.empty();
            if (replacing) {
                // The size is read before the loop because the loop itself appends to
                // promotGames_Addition. With 4 installed games and none waiting, reading the live
                // size would count each step twice and stop after 2 picks instead of 4.
                const std::size_t already = promotGames_Addition.size();
                for (std::size_t index = 0; index + already < promotGames_Installed.size() && index < games.size();
                     ++index) {
                    const PromotGame& candidate = games[index];
                    // The try sits inside the loop so that one candidate that throws is logged and
                    // the remaining ones are still considered.
                    try {
                        if (!cullInstalledGames() || IsInstalled(candidate)) {
                            continue;
                        }
                        PromotDebug::PrintMessage(
                            "Replace Promot Target :" + Text(promotGames_Installed[index + already]) +
                            " with :" + Text(candidate));
                        promotGames_Addition.push_back(candidate);
                        chosen.push_back(candidate);
                    } catch (const std::exception& error) {
                        PromotDebug::LogError("Deal Addition Game Error At " + (candidate ? candidate->name : "") +
                                              ", Error:" + error.what());
                    }
                }
            }
            // Chosen games now wait in promotGames_Addition, so they leave this page; otherwise
            // they would be offered as un-promoted as well.
            std::erase_if(games, [&chosen](const PromotGame& game) {
                return std::find(chosen.begin(), chosen.end(), game) != chosen.end();
            });
            // With replacements under way, the promoted requests are left for
            // RequestAdditionResourceSuccess to answer, once the resources have come in. Without
            // them there is nothing to wait for.
            if (!chosen.empty()) {
                RequestAdditionResourceFromServer(chosen);
            } else {
                InvokePromotGameInfosCallback();
            }
            unPromotGames.insert(unPromotGames.end(), games.begin(), games.end());
        }
        InvokeUnPromotGameInfosCallback();
        // Requests still queued make the next page load at once, so a start several pages ahead
        // drives the loading by itself. RequestUnPromotListFromServer breaks the chain when the
        // end is reached or promotion is off.
        if (!cacheGetUnPromotGameInfosCallbacks.empty()) {
            RequestUnPromotListFromServer();
        }
    } catch (const std::exception& error) {
        PromotDebug::LogError(std::string("RequestUnPromotListSuccess Error:") + error.what());
    }
}

// Asks for the promoted-list resources of the given games, one body per game. The games must
// already be in promotGames_Addition, because the reply is matched to that list by game id.
void VelmoriaManagers::RequestAdditionResourceFromServer(const PromotGameList& games) {
    if (!enablePromot()) {
        RequestAdditionResourceFail(std::string(PromotDebug::HasDisablePromot));
        return;
    }
    std::vector<PromotRequestBodyGameResource> bodies;
    for (const PromotGame& game : games) {
        bodies.push_back({game->game_id, JsonCustom::EnumIntToString(promotListResourceTypes)});
    }
    engine::Ref<VelmoriaManagers> self(this);
    StartCoroutine(ServerConnector::RequestGamePromotResources(
        [self](std::shared_ptr<PromotResponseBodyAdditionPromotGames> reply) {
            if (self) {
                self->RequestAdditionResourceSuccess(std::move(reply));
            }
        },
        [self](const std::string& text) {
            if (self) {
                self->RequestAdditionResourceFail(text);
            }
        },
        std::move(bodies)));
}

void VelmoriaManagers::RequestAdditionResourceFail(const std::string& text) {
    PromotDebug::LogError("RequestAdditionResourceFail:" + text);
    // At the end, not the front: the lists already hold the games of the indices they were given.
    unPromotGames.insert(unPromotGames.end(), promotGames_Addition.begin(), promotGames_Addition.end());
    // promotGames_Installed is left untouched, so with no game waiting any more the next non-empty
    // page can choose replacements again.
    promotGames_Addition.clear();
}

// Moves each returned game out of the waiting list: into promotGames when it brings the needed
// resource types, back to the un-promoted list when it does not. An id that is not waiting is
// logged and skipped, and an exception costs only its own game.
void VelmoriaManagers::RequestAdditionResourceSuccess(std::shared_ptr<PromotResponseBodyAdditionPromotGames> reply) {
    try {
        PromotDebug::PrintMessage("RequestAdditionResourceSuccess: result count " +
                                  std::to_string(reply->results.size()) + " old Promot Game Count " +
                                  std::to_string(promotGames.size()));
        for (const PromotGame& returned : reply->results) {
            const std::string id = returned ? returned->game_id : std::string();
            try {
                const int index = GetAdditionGameIndex(id);
                if (index < 0) {
                    PromotDebug::LogError("Unknow Addition Game Id:" + id);
                    continue;
                }
                PromotGame waiting = promotGames_Addition[static_cast<std::size_t>(index)];
                PromotGame installed = static_cast<std::size_t>(index) < promotGames_Installed.size()
                                           ? promotGames_Installed[static_cast<std::size_t>(index)]
                                           : nullptr;
                if (ContainTargetResourceTypes(returned, promotListResourceTypes)) {
                    // The waiting object is kept and only its resources are taken from the reply,
                    // so its other fields remain those of the list reply.
                    waiting->resources = returned->resources;
                    promotGames.push_back(waiting);
                    PromotDebug::PrintMessage("Replace Promot Success :" + Text(installed) + " with :" + Text(waiting));
                } else {
                    PromotDebug::LogError(
                        "Replace Promot Fail, Un Contain Promot Resource Type return back to unPromot " +
                        waiting->name);
                    unPromotGames.push_back(waiting);
                }
                // Both lists lose the same index so that the remaining pairs stay matched. With A,
                // B waiting for X, Y, Z, a reply for B removes B and Y, and A still stands against
                // X.
                promotGames_Addition.erase(promotGames_Addition.begin() + index);
                if (installed) {
                    promotGames_Installed.erase(promotGames_Installed.begin() + index);
                }
            } catch (const std::exception& error) {
                PromotDebug::LogError("Error Deal Addition Game Id:" + id + "->" + error.what());
            }
        }
        InvokePromotGameInfosCallback();
    } catch (const std::exception& error) {
        PromotDebug::LogError(std::string("RequestAdditionResourceSuccess exception:") + error.what());
    }
}

// Gives the position of the first waiting game with this id, or -1. Empty handles are passed over.
int VelmoriaManagers::GetAdditionGameIndex(const std::string& gameId) const {
    auto found = std::find_if(promotGames_Addition.begin(), promotGames_Addition.end(),
                              [&gameId](const PromotGame& game) { return game && game->game_id == gameId; });
    return found == promotGames_Addition.end() ? -1 : static_cast<int>(found - promotGames_Addition.begin());
}

// The queue and the caller share the same request object, so the caller can follow its state after
// it has left the queue.
GameInfoRequest VelmoriaManagers::CreateInvokRequestList(std::vector<GameInfoRequest>& queue, engine::GameObject* item,
                                                         GetGameInfoRequest::Callback callback, int targetIndex) {
    auto request = std::make_shared<GetGameInfoRequest>();
    request->item = item;
    request->callback = std::move(callback);
    request->targetIndex = targetIndex;
    request->state = State::InRequesting;
    queue.push_back(request);
    return request;
}

void VelmoriaManagers::InvokRequestList(std::vector<GameInfoRequest>& queue,
                                        const GetGameInfoRequest::InvokRequestMethod& method) {
    // An answer may reach back into the manager; the walk goes over the queue as it stood.
    std::vector<GameInfoRequest> walking = queue;
    for (const GameInfoRequest& request : walking) {
        if (request->item) {
            method(*request);
        }
    }
    // Requests whose item is gone are dropped without a call, and finished ones leave too. The
    // live queue is filtered, not the copy, so requests added during the walk are kept while
    // unfinished.
    std::erase_if(queue, [](const GameInfoRequest& request) { return !request->item || request->isDone(); });
}

void VelmoriaManagers::InvokePromotGameInfosCallback() {
    if (promotGames.empty()) {
        return;
    }
    InvokRequestList(cacheGetPromotGameInfosCallbacks, [this](GetGameInfoRequest& request) {
        if (!request.callback) {
            return request.isDone();
        }
        // The callback is moved out and the state set before the call. A callback that reaches
        // back into the manager starts another walk over the same queue, which then finds no
        // callback here and cannot answer twice.
        GetGameInfoRequest::Callback callback = std::move(request.callback);
        request.callback = nullptr;
        request.state = State::Success;
        try {
            // The receiver gets a pointer to a copy that lives only for the call, so changing it
            // does not alter the manager's list. A throwing callback is logged and not called
            // again.
            PromotGameList games = promotGames;
            callback(&games);
        } catch (const std::exception& error) {
            PromotDebug::LogError(std::string("Invoke PromotGameInfosCallback Error:") + error.what());
        }
        return true;
    });
}

void VelmoriaManagers::InvokeUnPromotGameInfosCallback() {
    // An empty list is worth an answer only once the end is known; before that, more games may
    // still come.
    if (unPromotGames.empty() && !HasReachUnPromotListEnd()) {
        return;
    }
    InvokRequestList(cacheGetUnPromotGameInfosCallbacks,
                     [this](GetGameInfoRequest& request) { return AnswerUnPromotRequest(request); });
}

// Answers one request with the games from its start index, or returns false to leave it waiting.
// Before the end a full page is required: with 25 games and a page size of 10, start 20 waits.
// After the end it receives the last 5 games, followed by a null call.
bool VelmoriaManagers::AnswerUnPromotRequest(GetGameInfoRequest& request) {
    const int start = request.targetIndex;
    // A negative start is never answered, and a missing callback means the request was already
    // answered or dropped.
    if (start < 0 || !request.callback) {
        return request.isDone();
    }
    const bool ended = HasReachUnPromotListEnd();
    const int known = static_cast<int>(unPromotGames.size());
    const int pageSize = unPromotGamesPageElementCount;
    // An ended list answers every request, even when its first page was empty or the start lies past the end.
    const bool answerable = ended || (pageSize > 0 && known >= start + pageSize);
    if (!answerable) {
        return false;
    }
    // Both clamps keep the range inside the list when the start lies past the end: 25 games and
    // start 30 give an empty list rather than an invalid iterator.
    const int left = std::max(known - start, 0);
    const int count = std::min(std::max(pageSize, 1), left);
    GetGameInfoRequest::Callback callback = std::move(request.callback);
    request.callback = nullptr;
    request.state = State::Success;
    try {
        auto from = unPromotGames.begin() + std::min(start, known);
        PromotGameList games(from, from + count);
        callback(&games);
        // The null call tells the receiver that nothing follows. It comes in addition to the list,
        // so a callback must accept two calls, the second without games.
        if (ended && start + count >= known) {
            callback(nullptr);
        }
    } catch (const std::exception& error) {
        PromotDebug::LogError(std::string("Invoke UnPromotGameInfosCallBack Error:") + error.what());
    }
    return true;
}

// Callbacks are cleared, not called; whoever holds a request sees only the Failed state. Clearing
// them also stops a walk in progress, which works on a copy of the queue, from answering these
// requests.
void VelmoriaManagers::DropRequests(std::vector<GameInfoRequest>& queue) {
    for (const GameInfoRequest& request : queue) {
        request->state = State::Failed;
        request->callback = nullptr;
    }
    queue.clear();
}

} // namespace parkgame
