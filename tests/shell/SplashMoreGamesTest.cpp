/*
 * Checks when the splash scene offers the more-games panel and how long the next scene waits for
 * it. The fixture prepares a second start of the game with a disabled promotion manager, whose
 * list a test fills through LoadList or leaves empty. The tests load the splash, step frames until
 * the panel or the Cover scene appears, and compare the count, at 60 frames a second, with the
 * expected wait.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/shell/TimeManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using parkgame::PromotMoreGamesList;

// A second start of the game's splash scene, with a still promotion manager whose list the test loads or not.
class SplashMoreGamesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
        engine::Prefs::SetInt("hasStartUpBefore", 1);
        engine::Resources::SetRoot(std::string(PARK_SOURCE_DIR) + "/data/resources");
        engine::SceneManager::SetSceneFolder(std::string(PARK_SOURCE_DIR) + "/data/scenes");
        // Static members outlive an engine reset, so what an earlier test left in them has to be
        // put back by hand.
        PromotMoreGamesList::_instance = nullptr;
        PromotMoreGamesList::cachePreReadyToShow = false;
        PromotMoreGamesList::minWaitForInit = 2;
        parkgame::VelmoriaManagers::firstInit = true;
        auto* manager = engine::GameObject::Create("VelmoriaManagers")->AddComponent<parkgame::VelmoriaManagers>();
        // A disabled component gets no updates, so the list holds just what the test puts into it.
        manager->setEnabled(false);
        manager->promotFlag->enable_promote_other = true;
        house = manager;
    }
    void LoadList() {
        auto game = std::make_shared<parkgame::PromotResponseBodyGameInfoAndResource>();
        game->game_id = "1";
        game->name = "Bus Driver";
        house->promotGames.push_back(game);
    }
    // Gives the number of frames run before the condition held, so 600 means ten seconds, or -1
    // when it did not hold within the limit.
    int RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) {
                return frame;
            }
            Frames(1);
        }
        return -1;
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    engine::Ref<parkgame::VelmoriaManagers> house;
};

TEST_F(SplashMoreGamesTest, AReadyPanelShowsAfterTheLogosAndItsCloseActivatesTheNextScene) {
    LoadList();
    engine::SceneManager::LoadScene(0);
    // Five frames are enough for the panel to be made, long before the logos end, so the next
    // check sees it while it is still waiting.
    RunUntil([] { return static_cast<bool>(PromotMoreGamesList::_instance); }, 5);
    // A Ref turns false once its object is destroyed, which the last check of this test relies on.
    engine::Ref<PromotMoreGamesList> panel(PromotMoreGamesList::_instance);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->InShowingPromotMoregameList()) << "not before the logos end";
    RunUntil([&] { return panel->InShowingPromotMoregameList(); });
    Frames(2);
    EXPECT_TRUE(parkgame::TimeManager::IsTimeFreeze());
    EXPECT_GT(engine::Time::realtimeSinceStartup(), 2.6);
    // Two more seconds with the logos over and the panel open show that the panel alone holds the
    // next scene back.
    Frames(120);
    EXPECT_EQ(ActiveScene(), "Splash") << "the next scene waits for the panel";
    panel->CloseGameList();
    EXPECT_FALSE(parkgame::TimeManager::IsTimeFreeze());
    EXPECT_EQ(engine::Prefs::GetInt("splashscreen house-ad page popup times {0}"), 1);
    RunUntil([&] { return ActiveScene() == "Cover"; }, 20);
    EXPECT_EQ(ActiveScene(), "Cover");
    // The half second is 30 frames, and 35 leave a small margin.
    Frames(35);
    EXPECT_FALSE(panel) << "destroyed half a second after the close";
}

TEST_F(SplashMoreGamesTest, WithoutAReadyPanelTheNextSceneComesAfterTheWait) {
    engine::SceneManager::LoadScene(0);
    // If Cover never came, the count of -1 would give about -0.02 seconds and fail the check
    // below.
    const int frames = RunUntil([&] { return ActiveScene() == "Cover"; });
    EXPECT_NEAR(frames / 60.0, 10, 0.2) << "the panel's ten-second wait from the splash's start";
    ASSERT_TRUE(PromotMoreGamesList::_instance);
    EXPECT_FALSE(PromotMoreGamesList::_instance->InShowingPromotMoregameList());
}

TEST_F(SplashMoreGamesTest, TheFirstStartOffersNoPanel) {
    // Replaces the 1 stored by the setup. The list is filled as well, so only this flag can keep
    // the panel away.
    engine::Prefs::SetInt("hasStartUpBefore", 0);
    LoadList();
    engine::SceneManager::LoadScene(0);
    const int frames = RunUntil([&] { return ActiveScene() == "Cover"; });
    // The same wait as without any promotion: between 153 and 165 frames.
    EXPECT_NEAR(frames / 60.0, 2.65, 0.1);
    EXPECT_FALSE(PromotMoreGamesList::_instance->InShowingPromotMoregameList());
}

} // namespace
