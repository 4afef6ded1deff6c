/*
 * Runs a VelmoriaManagers against a test server and follows its start-up from the flag request
 * through the start event and the game list to the resource files. The same path is then taken
 * with a failing flag request, with promotion switched off, after a restart and with installed
 * games. The last test covers the batching of click and impression events. Server data, faults and
 * installed packages are set before Manager() is called, because start-up sends its requests by
 * itself. Each test then waits with Until and compares what the server received with the manager's
 * own state.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/Files.h"
#include "src/promo/PromotCache.h"
#include "tests/promo/PromoFixture.h"

namespace {

using namespace parkgame;
using promoserver::Fault;
using promoserver::FaultRule;
using testing_support::PromoFixture;

constexpr std::string_view kFlag = ServerConnector::getGamePromotFlagAPI;
constexpr std::string_view kStart = ServerConnector::sendGameStartEventApi;
constexpr std::string_view kList = ServerConnector::getPromotGameListAPI;

class VelmoriaManagersFlowTest : public PromoFixture {
protected:
    // No loaders at all counts as not loaded. Without that, a wait on this could end before the
    // game list has produced a single loader.
    bool AllLoaded(VelmoriaManagers* manager) {
        int count = 0;
        for (const PromotResourceInfoLoaderArray& array : manager->items) {
            for (const PromotLoader& loader : array.loaders) {
                if (loader->state != PromotResourceInfoLoaderState::Success) {
                    return false;
                }
                ++count;
            }
        }
        return count > 0;
    }
    // Counts GET requests as file downloads, which holds as long as the API calls use another
    // method. The expected totals would otherwise include the flag, start and list calls.
    std::size_t FileRequests() const {
        auto received = server_->received();
        return static_cast<std::size_t>(
            std::count_if(received.begin(), received.end(), [](const auto& each) { return each.method == "GET"; }));
    }
};

TEST_F(VelmoriaManagersFlowTest, StartUpAsksTheFlagReportsTheStartAndLoadsTheListsResources) {
    VelmoriaManagers* manager = Manager();
    ASSERT_NE(manager, nullptr);
    // The list alone is not enough here, because the readiness checks and the file count below
    // need the downloads to have finished.
    ASSERT_TRUE(Until([&] { return manager->hasLoadPromotGameList() && AllLoaded(manager); }));
    EXPECT_EQ(server_->CountReceived(kFlag), 1u);
    EXPECT_EQ(server_->CountReceived(kStart), 1u);
    EXPECT_EQ(server_->CountReceived(kList), 1u);
    EXPECT_EQ(manager->promotGamesCount(), 4);
    // Two games are marked for interstitials; every kind's types are found on them.
    EXPECT_EQ(manager->promotInterstitialGames.size(), 2u);
    EXPECT_EQ(manager->promotVideoGames.size(), 2u);
    EXPECT_TRUE(manager->IsPromotBannerReady());
    EXPECT_TRUE(manager->IsPromotInterstitialReady());
    EXPECT_TRUE(manager->IsPromotFullScreenInterstitialReady());
    EXPECT_TRUE(manager->IsPromotVideoReady());
    EXPECT_EQ(FileRequests(), 10u);
    EXPECT_TRUE(engine::Files::Exists(PromotCache::GetCacheFullPath("0_1011.png")));

    // A later run finds every file in the cache.
    engine::Engine::Reset();
    // This flag is static, so the second manager would otherwise see the value the first one left
    // behind.
    VelmoriaManagers::firstInit = true;
    // Start the counts at zero, so that the zero below speaks for the second run alone.
    server_->ClearReceived();
    VelmoriaManagers* again = Manager();
    ASSERT_TRUE(Until([&] { return again->hasLoadPromotGameList() && AllLoaded(again); }));
    EXPECT_EQ(FileRequests(), 0u);
}

TEST_F(VelmoriaManagersFlowTest, FlagFailuresAreRetriedOnceUnlessTheServerRefusedTheSignature) {
    struct Case {
        const char* name;
        FaultRule fault;
        // Total flag requests expected, the retry included.
        std::size_t flagRequests;
        bool promoting;
    };
    // One Http500 uses up the fault, so the retry succeeds: 2 requests, promotion on. Two of them
    // also spoil the retry, and no third request follows: 2 requests, promotion off. A refused
    // signature stops after 1 request, although the fault covers only that one and a retry would
    // have got through. A reply without JSON is treated like a failed request and retried.
    for (const Case& each : std::vector<Case>{
             {"one failure", {std::string(kFlag), Fault::Http500, 1}, 2, true},
             {"two failures", {std::string(kFlag), Fault::Http500, 2}, 2, false},
             {"signature refused", {std::string(kFlag), Fault::WrongSignature, 1}, 1, false},
             {"no JSON", {std::string(kFlag), Fault::NoJson, 1}, 2, true},
         }) {
        SCOPED_TRACE(each.name);
        engine::Engine::Reset();
        VelmoriaManagers::firstInit = true;
        server_->ClearReceived();
        server_->ClearFaults();
        server_->AddFault(each.fault);
        VelmoriaManagers* manager = Manager();
        // The result is not asserted, so that a case that never gets there is reported by the
        // separate expectations below with their actual values.
        Until([&] {
            return server_->CountReceived(kFlag) >= each.flagRequests && !ServerConnector::inActioning() &&
                   manager->enablePromot() == each.promoting && (!each.promoting || manager->hasLoadPromotGameList());
        });
        // Gives an unwanted further request time to show up; without these frames the exact counts
        // could pass too early.
        engine::Engine::RunFrames(30);
        EXPECT_EQ(server_->CountReceived(kFlag), each.flagRequests);
        EXPECT_EQ(manager->enablePromot(), each.promoting);
        EXPECT_EQ(server_->CountReceived(kList), each.promoting ? 1u : 0u);
    }
}

TEST_F(VelmoriaManagersFlowTest, PromotionOffStillReportsTheStartAndAsksNoList) {
    // The reply itself is a success and only its flag is false, so this is not the failure path.
    // The server has to be replaced before Manager(), whose first request must go to the new one.
    StartServer(ServerDataWith("enable.json", R"({"code":"0000","msg":"ok","enable_promote_other":false})"));
    engine::LogCapture log;
    VelmoriaManagers* manager = Manager();
    ASSERT_TRUE(Until([&] { return server_->CountReceived(kStart) == 1; }));
    // The absence of a list request means something only after the manager has had frames in which
    // to send it.
    engine::Engine::RunFrames(10);
    EXPECT_FALSE(manager->enablePromot());
    EXPECT_EQ(server_->CountReceived(kList), 0u);
    EXPECT_TRUE(log.Contains("RequestPromotListFail:Has Disable Promot"));
    EXPECT_FALSE(manager->hasLoadPromotGameList());
    EXPECT_FALSE(manager->IsPromotBannerReady());
}

TEST_F(VelmoriaManagersFlowTest, ARestartWithoutClearKeepsTheFlagAndFetchesTheListAgain) {
    VelmoriaManagers* manager = Manager();
    ASSERT_TRUE(Until([&] { return manager->hasLoadPromotGameList() && AllLoaded(manager); }));
    // With false the flag survives, so it is not asked for again (still 1 request), while the
    // loaded list is dropped at once and requested a second time.
    manager->Init(false);
    EXPECT_TRUE(manager->enablePromot());
    EXPECT_FALSE(manager->hasLoadPromotGameList());
    ASSERT_TRUE(Until([&] { return manager->hasLoadPromotGameList(); }));
    EXPECT_EQ(server_->CountReceived(kFlag), 1u);
    EXPECT_EQ(server_->CountReceived(kList), 2u);
    // Ten is the number from the first load: the repeated list has caused no new download.
    EXPECT_EQ(FileRequests(), 10u);
}

TEST_F(VelmoriaManagersFlowTest, InstalledGamesAreCulledAndASceneChangeRemovesNewlyInstalledOnes) {
    // Changes a copy of the current settings, so that everything but the installed packages stays
    // as the fixture set it.
    engine::ApplicationSettings settings = engine::Application::settings();
    settings.installedApps = {"com.orvane.citytaxi"};
    engine::Application::Configure(settings);
    VelmoriaManagers* manager = Manager();
    ASSERT_TRUE(Until([&] { return manager->hasLoadPromotGameList(); }));
    // The server lists 4 games; 102 is installed and moves to promotGames_Installed, which leaves
    // 3.
    EXPECT_EQ(manager->promotGamesCount(), 3);
    ASSERT_EQ(manager->promotGames_Installed.size(), 1u);
    EXPECT_EQ(manager->promotGames_Installed[0]->game_id, "102");

    settings.installedApps = {"com.orvane.citytaxi", "com.orvane.busdriver", "com.orvane.snowplow",
                              "com.orvane.harbourtruck"};
    engine::Application::Configure(settings);
    // Changing the remembered scene name makes the next frame act as on a scene change. The 3
    // games left are all installed by now, so the check removes 3, finds the list empty and starts
    // the manager again, which brings the second list request.
    manager->nowLoadScene = "Elsewhere";
    engine::LogCapture log;
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(log.Contains("CheckAndRemoveInstallGames : Remove Count :3"));
    EXPECT_TRUE(log.Contains("CheckAndRemoveInstallGames : Empty Game List -->  Init :"));
    EXPECT_TRUE(manager->enablePromot());
    ASSERT_TRUE(Until([&] { return server_->CountReceived(kList) == 2; }));
}

TEST_F(VelmoriaManagersFlowTest, StatisticsWaitSixtySecondsAndClicksAndImpressionsGoApart) {
    VelmoriaManagers* manager = Manager();
    ASSERT_TRUE(Until([&] { return manager->hasLoadPromotGameList(); }));
    PromotGame first = manager->promotGames[0];
    PromotGame second = manager->promotGames[1];
    // Still inside the first sixty seconds, so the events added next are only collected.
    RunUntilRealTime(30);
    manager->AddClickEvent(first, {"1011"});
    manager->AddDisplayedEvent(first, {"1011"}, true);
    engine::Engine::RunFrames(5);
    EXPECT_EQ(server_->CountReceived(ServerConnector::sendResourceClickEventApi), 0u);
    EXPECT_EQ(manager->currentClickEventIds.size(), 1u);

    // Past the limit, the next click sends the collected clicks of both games in one request.
    // Impressions are kept apart and stay behind: one from second 30 and one from now make the 2
    // checked at the end.
    RunUntilRealTime(61);
    manager->AddClickEvent(second, {"1021", "1022"});
    manager->AddDisplayedEvent(second, {"1021"});
    // Waiting for inSendingClickEventIds to empty as well means that the manager has finished with
    // the request, not just that the server has seen it.
    ASSERT_TRUE(Until([&] {
        return manager->inSendingClickEventIds.empty() &&
               server_->CountReceived(ServerConnector::sendResourceClickEventApi) == 1;
    }));
    EXPECT_EQ(server_->CountReceived(ServerConnector::sendResourceDisplayedEventApi), 0u);
    std::string body;
    for (const promoserver::Received& received : server_->received()) {
        if (received.path == ServerConnector::sendResourceClickEventApi) {
            body = received.body;
        }
    }
    // The text is compared literally, so the order of the games, the order of the keys and the ids
    // as strings are all part of what is checked.
    EXPECT_NE(body.find(R"("info":[{"game_id":"101","resource_ids":["1011"]},)"
                        R"({"game_id":"102","resource_ids":["1021","1022"]}]})"),
              std::string::npos)
        << body;
    EXPECT_EQ(manager->currentDisplayedEventIds.size(), 2u);

    engine::LogCapture log;
    // A click without resource ids is logged as an error that names the game.
    manager->AddClickEvent(first, {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Bus & Coach Driver -> Null Promot Event Resource Ids of Bus & Coach Driver, "));
}

} // namespace
