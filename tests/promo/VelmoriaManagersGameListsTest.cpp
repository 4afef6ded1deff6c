/*
 * Checks the two game lists a VelmoriaManagers hands to widgets: the promoted games, in which
 * installed ones are replaced from the un-promoted list, and the un-promoted games, which are
 * fetched page by page as widgets ask for higher indices. Each test sets up the server's reply or
 * the installed packages, starts a manager, and compares ids in order. Requests are answered
 * through callbacks, either within the call when the games are known or later when a page arrives,
 * so the tests look at both the request's state and the recorded calls. The last tests cover
 * requests still waiting when the list ends, the manager restarts or the widget is destroyed.
 */
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "tests/promo/PromoFixture.h"

namespace {

using namespace parkgame;
using promoserver::Fault;
using testing_support::PromoFixture;
using Ids = std::vector<std::string>;

constexpr std::string_view kPages = ServerConnector::getUnPromotGameListAPI;
constexpr std::string_view kResources = ServerConnector::getGameResourceListAPI;

Ids IdsOf(const PromotGameList& games) {
    Ids ids;
    for (const PromotGame& game : games) {
        ids.push_back(game->game_id);
    }
    return ids;
}

// Both ends are included: Range(201, 210) holds ten ids, one full page.
Ids Range(int from, int to) {
    Ids ids;
    for (int id = from; id <= to; ++id) {
        ids.push_back(std::to_string(id));
    }
    return ids;
}

Ids Join(Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every answer a widget got: a list of game ids, or nothing for the end call.
struct Answers {
    std::vector<std::optional<Ids>> calls;

    GetGameInfoRequest::Callback Callback() {
        // The callback keeps a pointer to this Answers, which therefore has to outlive the request
        // and stay where it is. The ids are copied during the call, so the list behind the pointer
        // is not needed afterwards.
        return [this](const PromotGameList* games) {
            calls.push_back(games != nullptr ? std::optional<Ids>(IdsOf(*games)) : std::nullopt);
        };
    }
};

class VelmoriaManagersGameListsTest : public PromoFixture {
protected:
    // Replaces the whole list of installed packages and leaves the other settings alone.
    void Install(std::vector<std::string> packages) {
        engine::ApplicationSettings settings = engine::Application::settings();
        settings.installedApps = std::move(packages);
        engine::Application::Configure(settings);
    }
    // The shipped server data with `count` un-promoted games, or all of them for -1.
    void ServeUnPromotGames(int count) {
        std::ifstream file(kData / "promoserver" / "inactive_list.json");
        // The ordered variant keeps the keys in file order when the reply is written out again.
        nlohmann::ordered_json reply = nlohmann::ordered_json::parse(file);
        // Cuts the list after its first `count` games: 20 leaves two full pages of ten, 0 leaves
        // an empty list.
        reply["games"].erase(reply["games"].begin() + count, reply["games"].end());
        StartServer(ServerDataWith("inactive_list.json", reply.dump()));
    }
    // In order of arrival, so after one start the body at index 1 is the second page request.
    std::vector<std::string> PageBodies() const {
        std::vector<std::string> bodies;
        for (const promoserver::Received& each : server_->received()) {
            if (each.path == kPages) {
                bodies.push_back(each.body);
            }
        }
        return bodies;
    }
    // Returns once the first un-promoted page has arrived. It does not fit an empty first page,
    // where the count becomes -1 and the wait would fail. The checks are EXPECT because the fatal
    // ASSERT macros can't be used in a function that returns a value.
    VelmoriaManagers* Started() {
        VelmoriaManagers* manager = Manager();
        EXPECT_NE(manager, nullptr);
        EXPECT_TRUE(Until([&] { return manager->unPromotGamesPageElementCount > 0; }));
        return manager;
    }
    engine::GameObject* Widget() { return Host()->gameObject(); }
};

TEST_F(VelmoriaManagersGameListsTest, InstalledPromotedGamesAreReplacedByTheFirstUsableGamesOfAPage) {
    // The lists are compared in order, so they also fix where replacements and put-back games go.
    // installedLeft counts the installed games for which no replacement was found.
    struct Case {
        const char* name;
        std::vector<std::string> installed;
        bool failResources;
        Ids promoted;
        Ids unPromoted;
        std::size_t installedLeft;
    };
    // In the first case 101 and 102 are installed, so 103 and 104 stay and two places are free.
    // The page brings 201 to 210; the first two, 201 and 202, fill the places and 203 to 210
    // remain. With three installed, 203 is tried as well but can't be used, so only 201 and 202
    // join 104. When the resource request fails, nothing is added and both installed games stay in
    // their list.
    for (const Case& each : std::vector<Case>{
             {"two installed, a page of ten",
              {"com.orvane.busdriver", "com.orvane.citytaxi"},
              false,
              {"103", "104", "201", "202"},
              Range(203, 210),
              0},
             // 203 comes back without its short video: to the end of the other games.
             {"a reply lacking a type",
              {"com.orvane.busdriver", "com.orvane.citytaxi", "com.orvane.snowplow"},
              false,
              {"104", "201", "202"},
              Join(Range(204, 210), {"203"}),
              0},
             // The lists may hold indices of the other games already: the waiting ones go after them.
             {"a failed resource request",
              {"com.orvane.busdriver", "com.orvane.citytaxi"},
              true,
              {"103", "104"},
              Join(Range(203, 210), {"201", "202"}),
              2},
         }) {
        SCOPED_TRACE(each.name);
        engine::Engine::Reset();
        // Static, so it keeps the previous case's value unless it is set back.
        VelmoriaManagers::firstInit = true;
        server_->ClearReceived();
        Install(each.installed);
        if (each.failResources) {
            // The fault covers one request only. A retry would succeed, so the single resource
            // request expected below also shows that there is none.
            server_->AddFault({std::string(kResources), Fault::Http500, 1});
        }
        engine::LogCapture log;
        VelmoriaManagers* manager = Started();
        // promotGames_Addition may also be empty before any replacement has begun, hence the
        // second condition that the resource request was sent.
        ASSERT_TRUE(Until([&] { return manager->promotGames_Addition.empty() && server_->CountReceived(kResources); }));
        Until([&] { return IdsOf(manager->promotGames) == each.promoted; }, 200);
        EXPECT_EQ(IdsOf(manager->promotGames), each.promoted);
        EXPECT_EQ(IdsOf(manager->unPromotGames), each.unPromoted);
        EXPECT_EQ(manager->promotGames_Installed.size(), each.installedLeft);
        EXPECT_EQ(server_->CountReceived(kResources), 1u);
        EXPECT_EQ(manager->unPromotGamesPageElementCount, 10);
        // Only the second case ends with 203, the game that came back incomplete, so the error is
        // expected there and must be absent in the other two.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Replace Promot Fail"), each.unPromoted.back() == "203");

        // A promoted-games request gets the whole list, replacements included.
        Answers answers;
        GameInfoRequest request = manager->GetPromotGameInfos(Widget(), answers.Callback());
        EXPECT_TRUE(request->isDone());
        // One call and no end call: the promoted list is complete, not paged, and is answered
        // before GetPromotGameInfos returns.
        ASSERT_EQ(answers.calls.size(), 1u);
        EXPECT_EQ(*answers.calls[0], each.promoted);
    }
}

TEST_F(VelmoriaManagersGameListsTest, PagesAreAskedAsWidgetsNeedThemAndTheEndIsCalledOnce) {
    ServeUnPromotGames(20);
    VelmoriaManagers* manager = Started();
    Answers first, second, third;
    GameInfoRequest a = manager->GetUnPromotGameInfos(Widget(), first.Callback(), 0);
    EXPECT_TRUE(a->isDone());
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(*first.calls[0], Range(201, 210));

    // Page 2 asked from index 10, with 10 games known.
    GameInfoRequest b = manager->GetUnPromotGameInfos(Widget(), second.Callback(), 10);
    EXPECT_TRUE(b->InRequesting());
    ASSERT_TRUE(Until([&] { return b->isDone(); }));
    ASSERT_EQ(PageBodies().size(), 2u);
    EXPECT_NE(PageBodies()[1].find(R"("page":"2")"), std::string::npos) << PageBodies()[1];
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(*second.calls[0], Range(211, 220));

    // Index 20 of 20: the empty page 3 ends the list; an empty list and then the end call.
    GameInfoRequest c = manager->GetUnPromotGameInfos(Widget(), third.Callback(), 20);
    ASSERT_TRUE(Until([&] { return c->isDone(); }));
    EXPECT_TRUE(manager->HasReachUnPromotListEnd());
    ASSERT_EQ(third.calls.size(), 2u);
    EXPECT_EQ(*third.calls[0], Ids{});
    EXPECT_FALSE(third.calls[1].has_value());
    // Reaching the end must also empty the queue, or the finished request would be answered again
    // later.
    EXPECT_TRUE(manager->cacheGetUnPromotGameInfosCallbacks.empty());

    // Past the end as well, at once and without asking the server.
    Answers later;
    manager->GetUnPromotGameInfos(Widget(), later.Callback(), 35);
    ASSERT_EQ(later.calls.size(), 2u);
    EXPECT_EQ(*later.calls[0], Ids{});
    // Three requests are those for pages 1, 2 and the empty 3; index 35 has added none.
    EXPECT_EQ(PageBodies().size(), 3u);
}

TEST_F(VelmoriaManagersGameListsTest, AnEmptyFirstPageEndsTheListForTheWaitingRequests) {
    ServeUnPromotGames(0);
    // Started() would wait for a positive page count, which never comes with an empty list.
    VelmoriaManagers* manager = Manager();
    // Requests made before the manager's start-up would be dropped by it.
    ASSERT_TRUE(Until([&] { return server_->CountReceived(ServerConnector::getGamePromotFlagAPI) == 1; }));
    Answers answers;
    GameInfoRequest request = manager->GetUnPromotGameInfos(Widget(), answers.Callback(), 0);
    ASSERT_TRUE(Until([&] { return request->isDone(); }));
    EXPECT_EQ(manager->unPromotGamesPageElementCount, -1);
    ASSERT_EQ(answers.calls.size(), 2u);
    EXPECT_EQ(*answers.calls[0], Ids{});
    EXPECT_FALSE(answers.calls[1].has_value());
}

TEST_F(VelmoriaManagersGameListsTest, ARestartTellsTheWaitingRequestsThatTheyFailed) {
    // The delay keeps page 1 outstanding while the request below is queued and the manager
    // restarted. It applies once, so the page asked for after the restart is not held up.
    server_->AddFault({std::string(kPages), Fault::Slow, 1, 400});
    VelmoriaManagers* manager = Manager();
    ASSERT_TRUE(Until([&] { return server_->CountReceived(kPages) == 1; }));
    Answers answers;
    GameInfoRequest request = manager->GetUnPromotGameInfos(Widget(), answers.Callback(), 0);
    EXPECT_TRUE(request->InRequesting());
    // The waiting request fails inside this call, which is why the checks follow without running a
    // frame.
    manager->Init(false);
    EXPECT_EQ(request->state, PromotResourceInfoLoaderState::Failed);
    EXPECT_FALSE(request->InRequesting());
    EXPECT_TRUE(manager->cacheGetUnPromotGameInfosCallbacks.empty());
    EXPECT_EQ(manager->unPromotGamesCurrentPage, 1);
    ASSERT_TRUE(Until([&] { return manager->unPromotGamesPageElementCount > 0; }));
    // Even after the new page has arrived the old callback stays silent; the failure shows only in
    // the request's state.
    EXPECT_TRUE(answers.calls.empty());

    // A request of a destroyed widget is dropped unanswered.
    auto* gone = engine::GameObject::Create("gone").get();
    Answers never;
    // Index 40 lies beyond the games loaded so far, so the request has to wait. One that could be
    // answered at once would never meet the destroyed widget.
    GameInfoRequest dropped = manager->GetUnPromotGameInfos(gone, never.Callback(), 40);
    engine::Object::Destroy(gone);
    engine::Engine::RunFrames(1);
    // Called directly, so that the queue is worked through without waiting for another page.
    manager->InvokeUnPromotGameInfosCallback();
    EXPECT_TRUE(manager->cacheGetUnPromotGameInfosCallbacks.empty());
    EXPECT_TRUE(never.calls.empty());
}

} // namespace
