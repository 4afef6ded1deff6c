/*
 * Runs the shipped play scene with a scripted ads SDK and checks the rating prompt after a win and
 * the skip buttons that play a rewarded video. StartLevel() sets the script and the current level
 * before it loads the scene, then FindRule() fetches the rule and, through it, the HUD. Skipping a
 * level loads the scene again, so rule and hud are valid only until then and must be fetched anew.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdsSdk.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/CarParkGameRule.h"
#include "src/game/CarParkUICtrl.h"
#include "src/game/InfoWindowsCtrl.h"
#include "src/game/Main.h"
#include "src/services/RatemeLevelHandler.h"
#include "src/ui/MessageBox.h"
#include "tests/game/GameDataFixture.h"

namespace parkgame::testing {
namespace {

constexpr int kSecond = 60;

// The shipped play scene on the shipped data, with rewarded videos that fill or not.
class PlaySceneAdsTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        UseShippedData();
        engine::SceneManager::SetSceneFolder(std::filesystem::path(PARK_SOURCE_DIR) / "data/scenes");
    }
    // With videos set to false no rewarded video fills, which puts the skip buttons in their
    // unavailable state.
    void StartLevel(int level, bool videos = true) {
        ads::AdsScript script;
        script.rewardedVideo.fill = videos;
        ads::AdsSdk::SetScript(script);
        Main::Sington()->GetUserData()->setNowlevel(level);
        engine::SceneManager::LoadScene("ingame");
        Frames(3);
        FindRule();
    }
    // Copes with a moment in which no rule exists, as during a scene change: both pointers are
    // then null instead of stale.
    void FindRule() {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find("CarParkGameRule");
        rule = object ? object->GetComponent<CarParkGameRule>() : nullptr;
        hud = rule != nullptr ? rule->uiCtrl.get() : nullptr;
    }
    // Posts the notification in the rule's name instead of driving the course. The win panel is up
    // after two seconds; two more frames give it room.
    void Win() {
        eventhub::EventHub::Default()->PostNotification(rule, "MissionComplete");
        Frames(2 * kSecond + 2);
    }
    // Calls the button's handlers directly, so no pointer position or visible canvas is involved.
    static void Click(WatchAdButtonWithTwoStates* button) { button->GetComponent<engine::Button>()->onClick.Invoke(); }
    static float RateOverScale() { return engine::GameObject::Find("RateOver")->transform()->localScale().x; }
    // Gives null both when no box was ever made and when the existing one is closed, so callers
    // need a single check.
    static MessageBox* OpenBox() {
        MessageBox* box = MessageBox::_instance.get();
        return box != nullptr && box->gameObject()->activeSelf() ? box : nullptr;
    }

    CarParkGameRule* rule = nullptr;
    CarParkUICtrl* hud = nullptr;
};

TEST_F(PlaySceneAdsTest, AWonLevelReportsToTheRatemeHandlerAndRateOverWaitsForItsCallback) {
    struct Case {
        const char* name;
        const char* idsBefore;
        bool prompt;
    };
    for (const Case& each : {Case{"no prompt due", "", false}, Case{"the third new level prompts", "7,8", true}}) {
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        // The reported levels are kept as a comma-separated list. "7,8" holds two ids and level 1
        // is not among them, so winning it makes the third.
        engine::Prefs::SetString(RatemeLevelHandler::nowLevelPrefsKey, each.idsBefore);
        StartLevel(1);
        Win();
        ASSERT_TRUE(engine::GameObject::Find("WinPanel")) << each.name;
        // The win panel hides RateOver; three stars bring the report 1.9 + 0.5 s after the panel.
        Frames(kSecond);
        EXPECT_EQ(RateOverScale(), 0) << each.name << ": hidden until the report is done";
        // 84 - 6 = 78 frames, 138 with the 60 before, which stops short of the 2.4 s (144 frames)
        // when the report is due. The 8 frames that follow end at 146, just past it.
        Frames(kSecond * 14 / 10 - 6);
        EXPECT_EQ(engine::Prefs::GetString(RatemeLevelHandler::nowLevelPrefsKey), std::string(each.idsBefore))
            << each.name;
        Frames(8);
        const std::string reported = each.prompt ? "7,8,1" : "1";
        EXPECT_EQ(engine::Prefs::GetString(RatemeLevelHandler::nowLevelPrefsKey), reported) << each.name;
        MessageBox* box = OpenBox();
        ASSERT_EQ(box != nullptr, each.prompt) << each.name;
        if (box != nullptr) {
            Frames(kSecond);
            EXPECT_EQ(RateOverScale(), 0) << each.name << ": the open prompt holds RateOver back";
            // Declining closes the prompt, and only then may RateOver appear.
            box->noAction();
        }
        Frames(kSecond);
        EXPECT_EQ(RateOverScale(), 1) << each.name;
        EXPECT_EQ(OpenBox(), nullptr) << each.name;
    }
}

TEST_F(PlaySceneAdsTest, TheTestButtonReportsARandomIdAndShowsItsTip) {
    StartLevel(1);
    rule->AddLevelId();
    const std::vector<std::string> ids =
        RatemeLevelHandler::String2Array(engine::Prefs::GetString(RatemeLevelHandler::nowLevelPrefsKey));
    ASSERT_EQ(ids.size(), 1u);
    // The id is random, so the test asks only that it reads as a number.
    EXPECT_NO_THROW((void)std::stoi(ids[0])) << ids[0];
    MessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->messageText->text(), "Show Button");
    box->okAction();
    Frames(1);
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(PlaySceneAdsTest, SkipButtonsShowOnlyWhileTheNextLevelIsLocked) {
    for (bool nextUnlocked : {false, true}) {
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        // Set before the scene loads, so that the buttons already find the flag when they start.
        Main::Sington()->GetNowLevelData(2)->setIsunlcok(nextUnlocked);
        StartLevel(1);
        ASSERT_EQ(hud->skipLevel.size(), 2u);
        EXPECT_EQ(hud->skipLevel[0]->gameObject()->activeSelf(), !nextUnlocked) << "the HUD's button";
        // activeSelf is the button's own flag; it can be read although the fail panel around it is
        // not open.
        EXPECT_EQ(hud->skipLevel[1]->gameObject()->activeSelf(), !nextUnlocked) << "the fail panel's button";
    }
}

TEST_F(PlaySceneAdsTest, AVideoOnTheFailPanelsSkipButtonSkipsTheLevel) {
    StartLevel(3);
    // An empty clock fails the level; the frames after it let the panel appear.
    rule->time = 0;
    Frames(kSecond + 5);
    ASSERT_TRUE(engine::GameObject::Find("FailPanel"));
    WatchAdButtonWithTwoStates* skip = hud->skipLevel[1].get();
    EXPECT_TRUE(skip->availableObject->activeSelf());
    Click(skip);
    // The time until the reload depends on the video, so this waits for the result, up to 20
    // seconds of frames. The old rule goes away with its scene, hence the new lookup after each
    // frame and the test for null.
    for (int frame = 0; frame < 20 * kSecond && (rule == nullptr || rule->level != 4); ++frame) {
        Frames(1);
        FindRule();
    }
    ASSERT_NE(rule, nullptr) << "the play scene loads again";
    EXPECT_EQ(rule->level, 4);
    EXPECT_TRUE(Main::Sington()->GetNowLevelData(4)->isunlcok());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "ingame");
}

TEST_F(PlaySceneAdsTest, WithoutAVideoASkipButtonOpensTheConnectionTip) {
    StartLevel(1, false);
    WatchAdButtonWithTwoStates* skip = hud->skipLevel[0].get();
    EXPECT_TRUE(skip->noAvailableObject->activeSelf());
    Click(skip);
    Frames(2);
    InfoWindowsCtrl* window = InfoWindowsCtrl::sington.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transform()->parent()->gameObject()->name(), "FWindow");
    EXPECT_EQ(window->info->text(), "Please check your internet connection");
    EXPECT_TRUE(window->ok->activeSelf());
    // The window remembers which button opened it, so that its answer can go back there.
    EXPECT_EQ(window->messTarget.get(), skip->gameObject());
    // Without a video nothing may be skipped: the rule, the user record and the lock on level 2
    // are as before.
    EXPECT_EQ(rule->level, 1);
    EXPECT_EQ(Main::Sington()->GetUserData()->nowlevel(), 1);
    EXPECT_FALSE(Main::Sington()->GetNowLevelData(2)->isunlcok());
}

} // namespace
} // namespace parkgame::testing
