/*
 * Runs the window of recommended games against the fixture's server, with real requests and frames
 * stepped by hand. A test starts a manager, waits for its data, opens the window and clicks the
 * tab buttons, which slide the tab windows and fill their lists. The results are read from three
 * places: the list's counts and flags, the tab windows' positions and the requests the server has
 * recorded. Waits go through Until because replies arrive at no fixed frame, while slides are
 * checked after fixed numbers of frames.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "src/promo/PromotMoregames.h"
#include "src/promo/PromotScrollList_UnPromotGames.h"
#include "tests/promo/PromoFixture.h"

namespace {

using namespace parkgame;
using testing_support::PromoFixture;

constexpr std::string_view kPages = ServerConnector::getUnPromotGameListAPI;
constexpr std::string_view kShown = ServerConnector::sendResourceDisplayedEventApi;

class PromotMoregamesTest : public PromoFixture {
protected:
    // Waits for two things, the loaded game list and a positive page element count, so a window
    // opened afterwards starts from loaded data.
    VelmoriaManagers* Started() {
        VelmoriaManagers* manager = Manager();
        EXPECT_NE(manager, nullptr);
        EXPECT_TRUE(
            Until([&] { return manager->hasLoadPromotGameList() && manager->unPromotGamesPageElementCount > 0; }));
        return manager;
    }
    // Two frames run before the window is handed out, so it has been updated when a test first
    // reads it. The pointer can be null when opening failed, and callers assert on it before use.
    PromotMoregames* Open(VelmoriaManagers* manager) {
        EXPECT_TRUE(manager->OpenPromotMoreGames(false));
        PromotMoregames* window = manager->currentPromotMoregames.get();
        EXPECT_NE(window, nullptr);
        engine::Engine::RunFrames(2);
        return window;
    }
    // Counts the cards switched on, which can differ from the length of items.
    static int ActiveCards(const PromotScrollList& list) {
        return static_cast<int>(std::count_if(list.items.begin(), list.items.end(),
                                              [](const auto& card) { return card->gameObject()->activeSelf(); }));
    }
    static float X(const PromotMoregamesTap& tap) { return tap.tapWindow->anchoredPosition().x; }
    // Whether one impression report named every game the list's first cards show. The window's video item reports
    // its own impression when its clip is ready, and a report still in flight is sent again with the next one, so
    // the number of reports depends on the network's timing: what a list owes is one report naming all its cards.
    bool ReportedTogether(const PromotScrollList& list, int cards) const {
        for (const promoserver::Received& each : server_->received()) {
            if (each.path != kShown) {
                continue;
            }
            // A report counts only if it names the whole run of cards; ids spread over two reports
            // don't add up.
            bool all = true;
            for (int index = 0; index < cards && all; ++index) {
                const std::string& id = list.items[static_cast<std::size_t>(index)]->gameInfo->game_id;
                // The closing quote is part of the search text, so id 30 is not found in a report
                // that names 300.
                all = each.body.find("\"game_id\":\"" + id + "\"") != std::string::npos;
            }
            if (all) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PromotMoregamesTest, TheWindowShowsBothTabsSlidesBetweenThemAndLoadsEveryPage) {
    VelmoriaManagers* manager = Started();
    manager->minSendEventOffsetTime = 0;
    manager->preSendDisplayEventTime = -1;
    EXPECT_FALSE(manager->InShowingPromotMoregames());
    PromotMoregames* window = Open(manager);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(manager->InShowingPromotMoregames());
    ASSERT_EQ(window->taps.size(), 2u);
    // Both references point into the taps vector, so they hold only while it is not resized.
    PromotMoregamesTap& featured = window->taps[0];
    PromotMoregamesTap& others = window->taps[1];
    EXPECT_EQ(window->currentTap, &featured);
    EXPECT_FALSE(others.tapWindow->gameObject()->activeSelf());
    ASSERT_TRUE(Until([&] { return featured.scrollList->count() == 4; }));
    EXPECT_EQ(ActiveCards(*featured.scrollList), 4);
    EXPECT_EQ(featured.scrollList->items[0]->gameName->text(), "Bus & Coach Driver");
    ASSERT_TRUE(Until([&] { return ReportedTogether(*featured.scrollList, 4); }));

    // A tab further on comes in from the right.
    others.tapButton->InvokeClickEvent();
    EXPECT_EQ(window->currentTap, &others);
    // Three frames in, the slide is still under way: the new window is right of the centre and the
    // old one has already left it.
    engine::Engine::RunFrames(3);
    EXPECT_GT(X(others), 0);
    EXPECT_LT(X(featured), 0);
    // Thirty more frames finish the slide, and the window that left is inactive by then.
    engine::Engine::RunFrames(30);
    EXPECT_FLOAT_EQ(X(others), window->centerShowPosition().x);
    EXPECT_FALSE(featured.tapWindow->gameObject()->activeSelf());
    ASSERT_TRUE(Until([&] { return others.scrollList->count() == 10; }));

    // Ten cards, ten impressions, sent together with the tenth.
    EXPECT_TRUE(Until([&] { return ReportedTogether(*others.scrollList, 10); }));

    // Back to a lower tab: the windows slide to the right.
    featured.tapButton->InvokeClickEvent();
    engine::Engine::RunFrames(3);
    // The signs are the same as on the way out, but the windows now travel the other way: one has
    // left the centre and the other has not reached it yet.
    EXPECT_GT(X(others), 0);
    EXPECT_LT(X(featured), 0);
    engine::Engine::RunFrames(30);
    EXPECT_FLOAT_EQ(X(others), window->rightSideHidePosition().x);
    others.tapButton->InvokeClickEvent();
    engine::Engine::RunFrames(30);

    // Page after page until the empty one ends the list.
    auto* list = static_cast<PromotScrollList_UnPromotGames*>(others.scrollList.get());
    // The tab click brought the first 10 games; the asks here bring 10, 10, 4 and an empty page.
    // The bound of 10 stops the loop if the end is not reached.
    for (int asks = 0; asks < 10 && !list->hasLoadAllContent; ++asks) {
        list->LoadNextPage();
        // Waiting for the reply lets hasLoadAllContent take in this page before the loop reads it
        // again.
        Until([&] { return !list->request->InRequesting(); });
    }
    EXPECT_TRUE(list->hasLoadAllContent);
    EXPECT_EQ(list->count(), 34);
    EXPECT_EQ(ActiveCards(*list), 34);
    // Five requests for 34 games: four pages with games and the empty one that marks the end.
    EXPECT_EQ(server_->CountReceived(kPages), 5u);
    EXPECT_TRUE(list->hasLoadAllContentFlags[0]->activeSelf());
    EXPECT_FALSE(list->dragToLoadMoreContentFlags[0]->activeSelf());
    // Once the end is known, asking again must not reach the server, so the count stays at 5.
    list->LoadNextPage();
    engine::Engine::RunFrames(5);
    EXPECT_EQ(server_->CountReceived(kPages), 5u);

    window->Close();
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(manager->currentPromotMoregames);
    EXPECT_FALSE(manager->InShowingPromotMoregames());
}

TEST_F(PromotMoregamesTest, ALimitOfSixWithPagesOfFourStopsAfterTheSecondPage) {
    std::ifstream file(kData / "promoserver" / "inactive_list.json");
    nlohmann::ordered_json reply = nlohmann::ordered_json::parse(file);
    reply["page_size"] = 4;
    // The server gets the changed reply before the manager starts, so the first load already sees
    // pages of four.
    StartServer(ServerDataWith("inactive_list.json", reply.dump()));
    VelmoriaManagers* manager = Started();
    PromotMoregames* window = Open(manager);
    ASSERT_NE(window, nullptr);
    PromotScrollList& list = *window->taps[1].scrollList;
    // Set before the click that brings in the first page, so the limit holds from the start.
    list.maxCountLimit = 6;
    window->taps[1].tapButton->InvokeClickEvent();
    ASSERT_TRUE(Until([&] { return list.count() == 4; }));
    EXPECT_FALSE(list.hasLoadAllContent);
    list.LoadNextPage();
    // The second page lifts the count from 4 to the limit of 6, not to 8, and that ends the list
    // without an empty page.
    ASSERT_TRUE(Until([&] { return list.count() == 6; }));
    EXPECT_TRUE(list.hasLoadAllContent);
    const std::size_t pages = server_->CountReceived(kPages);
    list.LoadNextPage();
    engine::Engine::RunFrames(10);
    EXPECT_EQ(server_->CountReceived(kPages), pages);

    // A restart destroys the window.
    manager->Init(false);
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(manager->currentPromotMoregames);
}

} // namespace
