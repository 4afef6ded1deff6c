/*
 * Checks the rules of a single level: the rewards for a win, the time limit, pausing, the
 * cleaner's mode change and the tips. Tests start a small level through the fixture, post the
 * notifications that gameplay would send, play frames and read the rule, the HUD texts and the
 * time scale. Several waits are straddled, with one check shortly before the expected moment and
 * one shortly after. Frozen time matters throughout, since winning, failing, pausing and tips all
 * set the scale to 0.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/Main.h"
#include "src/game/Tip.h"
#include "tests/game/PlayFixture.h"

namespace parkgame::testing {
namespace {

constexpr int kSecond = 60;

class LevelRuleTest : public PlayFixture {
protected:
    // Sends in the rule's name, so the level must have been started.
    void Post(const char* name) { eventhub::EventHub::Default()->PostNotification(rule, name); }
    std::shared_ptr<GDELevelDataData> Level(int number) { return Main::Sington()->GetNowLevelData(number); }
    bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // Writes four minimal templates, each one object with a Tip component. This has to happen
    // before StartLevel, so that the tips can be found when they are due.
    void WriteTips() {
        for (const char* name : {"Tip1", "Tip2", "Tip3", "Tip4"}) {
            WriteFile(std::string("resources/") + name + ".json", std::string(R"({"objects": [{"id": 1, "name": ")") +
                                                                      name +
                                                                      R"(", "components": [{"type": "Tip"}]}]})");
        }
    }
};

TEST_F(LevelRuleTest, WinCountsStarsPaysCoinsAndUnlocksTheNextLevel) {
    struct Case {
        const char* name;
        float timeLeft;
        int nowStars;
        int stars;
        const char* starBonus;
        const char* timeBonus;
        const char* total;
        const char* starInfo;
        const char* timeInfo;
    };
    // Only stars beyond the earlier best are paid, 50 each, and every whole second left pays 1.
    // The first case earns (2 - 1) * 50 + 75 = 125. In the replay 75.6 s count as 75, and no new
    // star gives 0.
    const std::vector<Case> cases = {
        {"two stars over one", 75, 1, 2, "50", "75", "125", "x1    x50", "x75s    x1"},
        {"a replay at the same stars", 75.6f, 2, 2, "0", "75", "75", "x0    x50", "x75s    x1"},
        {"three stars", 100, 0, 3, "150", "100", "250", "x3    x50", "x100s    x1"},
        {"no star", 20, 0, 0, "0", "20", "20", "x0    x50", "x20s    x1"},
    };
    for (const Case& each : cases) {
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        SetLevelOne();
        // The earlier best is stored before the level starts, so the win is measured against it.
        Level(1)->setNowStars(each.nowStars);
        StartLevel();
        const int before = Main::Sington()->GetUserData()->money();
        rule->time = each.timeLeft;
        Post("MissionComplete");
        // 118 frames lie just under the 2 s wait, and the four after them go just over it.
        Frames(2 * kSecond - 2);
        EXPECT_FALSE(engine::GameObject::Find("GameUI")->transform()->Find("WinPanel")->gameObject()->activeSelf())
            << each.name << ": the win panel waits 2 s";
        Frames(4);
        EXPECT_TRUE(rule->isWin) << each.name;
        EXPECT_TRUE(Shown("WinPanel")) << each.name;
        EXPECT_EQ(Text("StarBonus"), each.starBonus) << each.name;
        EXPECT_EQ(Text("TimeBonus"), each.timeBonus) << each.name;
        EXPECT_EQ(Text("TotalBonus"), each.total) << each.name;
        EXPECT_EQ(Text("StarInfo"), each.starInfo) << each.name;
        EXPECT_EQ(Text("TimeInfo"), each.timeInfo) << each.name;
        EXPECT_EQ(std::to_string(Main::Sington()->GetUserData()->money() - before), each.total) << each.name;
        // A worse run must not lower the stored best.
        EXPECT_EQ(Level(1)->nowStars(), std::max(each.stars, each.nowStars)) << each.name;
        EXPECT_TRUE(Level(2)->isunlcok()) << each.name << ": every win unlocks the next level";
        EXPECT_EQ(Scale(), 0) << each.name << ": game time is frozen";
    }
}

TEST_F(LevelRuleTest, TimeTextAndStarMarkers) {
    // Whole seconds are cut, not rounded: 61.9 is 61 s and 599.99 is still 09:59. Values below
    // zero show as 00:00, which covers the last frame overshooting the limit.
    const std::vector<std::pair<float, const char*>> times = {
        {61.9f, "01:01"}, {0, "00:00"}, {-0.5f, "00:00"}, {-1.5f, "00:00"}, {599.99f, "09:59"}};
    for (auto [time, text] : times) {
        EXPECT_EQ(CarParkUICtrl::TimeText(time), text) << time;
    }
    StartLevel();
    // The markers are 42.5 apart, with the first star farthest along the bar.
    const float expected[] = {127.5f, 85, 42.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(hud->stars[static_cast<std::size_t>(i)]->anchoredPosition().x, expected[i]);
    }
    // With a limit of 0 the share of time left has no meaning, and the bar must read exactly 0; a
    // NaN would fail this comparison.
    hud->InitTime(0, 0, 0, 0);
    Frames(1);
    EXPECT_EQ(hud->timeBar->fillAmount(), 0) << "a level without a limit shows an empty bar";
}

TEST_F(LevelRuleTest, StartBuildsTheLevelPlacesTheCarAndHidesTheFinish) {
    StartLevel();
    EXPECT_EQ(rule->level, 1);
    EXPECT_EQ(rule->missionCount, 1);
    ASSERT_TRUE(rule->userCar);
    EXPECT_FLOAT_EQ(rule->userCar->transform()->position().z, -20);
    EXPECT_EQ(engine::GameObject::Find("CarStartPoint"), nullptr);
    ASSERT_TRUE(rule->finalPoint);
    EXPECT_FALSE(rule->finalPoint->activeSelf());
    // One frame of the 120 s has already been played by StartLevel.
    EXPECT_NEAR(rule->time, 120 - 1.0f / kSecond, 1e-3f);

    // Parking takes the wheel away until the passengers are done. That second notification ends
    // the mission, and as it was the last one, the finish appears.
    Post("ParkComplete");
    EXPECT_FALSE(rule->userCar->canDrive);
    Post("BusPeopleGoInOver");
    EXPECT_TRUE(rule->userCar->canDrive);
    EXPECT_EQ(rule->missionCount, 0);
    EXPECT_TRUE(rule->finalPoint->activeSelf());

    // Starting from camera 0, four changes pass through three cameras and wrap round once.
    for (int expected : {1, 2, 0, 1}) {
        rule->CameraNextChange();
        EXPECT_EQ(rule->nowCameraIndex, expected);
    }
}

TEST_F(LevelRuleTest, ATimeOutNeverTurnsIntoAWin) {
    StartLevel();
    rule->time = 0.5f;
    Frames(kSecond / 2 + 2);
    EXPECT_TRUE(rule->isFail);
    EXPECT_EQ(Text("Info"), "Time Out!");
    // The win is posted after the failure, and 3 s are played, longer than the 2 s a win panel
    // would need.
    Post("MissionComplete");
    Frames(3 * kSecond);
    EXPECT_FALSE(rule->isWin);
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_FALSE(Shown("WinPanel"));
    EXPECT_FALSE(Level(2)->isunlcok());
    EXPECT_EQ(Scale(), 0);

    rule->ShowPause();
    EXPECT_FALSE(Shown("PausePanel")) << "no pause over the fail panel";
}

TEST_F(LevelRuleTest, PauseFreezesAndIsRefusedOnceWon) {
    StartLevel();
    rule->ShowPause();
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Scale(), 0);
    // Time runs again at once, while the panel itself may take about a second to go.
    rule->HidePause();
    EXPECT_EQ(Scale(), 1);
    Frames(kSecond + 2);
    EXPECT_FALSE(Shown("PausePanel"));

    Post("MissionComplete");
    Frames(3);
    rule->ShowPause();
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Scale(), 0) << "the won level stays frozen";
}

TEST_F(LevelRuleTest, TheModeChangeTakesItsStepsInGameTime) {
    StartLevel();
    hud->modeToggle->setIsOn(true);
    EXPECT_FALSE(rule->userCar->canDrive);
    EXPECT_FALSE(rule->useTime);
    // Half a second into the change, time is frozen for 600 frames that must not count. The 230
    // frames after it make 260 in game time, still too early, and 20 more make 280, by which the
    // change is over. Without the freeze in the middle, a change timed in real time would pass
    // unnoticed.
    Frames(kSecond / 2);
    TimeManager::setScale(0);
    Frames(10 * kSecond);
    EXPECT_FALSE(rule->userCar->canDrive) << "the steps wait while time is frozen";
    TimeManager::setScale(1);
    Frames(4 * kSecond - 10);
    EXPECT_FALSE(rule->userCar->canDrive);
    Frames(20);
    EXPECT_TRUE(rule->userCar->canDrive);
    EXPECT_TRUE(rule->useTime);

    // Closing the cleaner is shorter: 125 frames are enough.
    hud->modeToggle->setIsOn(false);
    Frames(2 * kSecond + 5);
    EXPECT_TRUE(rule->userCar->canDrive);
    EXPECT_TRUE(rule->useTime);
}

TEST_F(LevelRuleTest, AMissionEndAfterAModeChangeWinsAndFreezesTwoSecondsLater) {
    StartLevel();
    rule->ChangeCleanerMode();
    EXPECT_TRUE(hud->modeToggle->isOn());
    // 275 frames cover the mode change, after which the win is set but time still runs. The freeze
    // must follow within the next 122 frames.
    Frames(9 * kSecond / 2 + 5);
    EXPECT_TRUE(rule->isWin);
    EXPECT_EQ(Scale(), 1);
    Frames(2 * kSecond + 2);
    EXPECT_EQ(Scale(), 0);
}

TEST_F(LevelRuleTest, TipsHoldOnlyTheirOwnFreeze) {
    WriteTips();
    StartLevel();
    Frames(2 * kSecond);
    ASSERT_TRUE(Shown("Tip1(Clone)")) << "level 1 opens with Tip1 after 2 s";
    EXPECT_EQ(Scale(), 0);
    Frames(kSecond + 2);
    engine::Input::BeginTouch(0, {640, 360});
    Frames(1);
    engine::Input::EndTouch(0);
    Frames(2);
    EXPECT_FALSE(Shown("Tip1(Clone)"));
    EXPECT_EQ(Scale(), 1);

    Post("BusPeopleGoInOver");
    Frames(kSecond + 2);
    ASSERT_TRUE(Shown("Tip3(Clone)")) << "the last mission of level 1 brings Tip3";
    // The freeze here is set from outside the tip, so closing the tip must leave it alone.
    TimeManager::setScale(0);
    engine::GameObject::Find("Tip3(Clone)")->GetComponent<Tip>()->ChangeMode2();
    Frames(2);
    EXPECT_EQ(Scale(), 0) << "closing a tip over a frozen game keeps it frozen";
    // Time is started again by hand, because the mode changes below run in game time.
    TimeManager::setScale(1);

    hud->modeToggle->setIsOn(true);
    // Leaves the opening enough time to finish before the cleaner is closed again.
    Frames(5 * kSecond);
    hud->modeToggle->setIsOn(false);
    Frames(3 * kSecond + 5);
    EXPECT_TRUE(Shown("Tip4(Clone)")) << "closing the cleaner with no mission left brings Tip4";
}

} // namespace
} // namespace parkgame::testing
