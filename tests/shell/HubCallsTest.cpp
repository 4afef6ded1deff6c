/*
 * Plays the scenes and templates under the source folder frame by frame and judges the shell by
 * counters in the preferences, calls recorded by the ads SDK, and objects that exist or are gone.
 * Where a switch on a live component matters, it is set after the first frames and before the key
 * press or wait that depends on it. The loops over cases reset the engine first, because their
 * expected counts are per case.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "packages/ads/AdsSdk.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/SDKManager.h"
#include "src/shell/CheckExitGame.h"
#include "src/shell/ExitGame.h"
#include "src/shell/SplashScreen.h"
#include "tests/support/EngineFixture.h"

namespace {

// The splash screen, the back key and the exit dialog with the game's scenes, templates and a hub whose
// interstitials fill in the next frame.
class HubCallsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
        engine::Resources::SetRoot(std::string(PARK_SOURCE_DIR) + "/data/resources");
        engine::SceneManager::SetSceneFolder(std::string(PARK_SOURCE_DIR) + "/data/scenes");
        ads::AdsSdk::SetScript({});
    }
    // Tests the condition before each frame, so one that already holds runs no frame. At the limit
    // it returns without failing, which leaves it to the caller's checks to notice that the
    // condition never came true.
    void RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 0; frame < limit && !done(); ++frame) {
            Frames(1);
        }
    }
    // The "{0}" in the keys is literal text and is not filled in here. A counter that was never
    // written reads as 0, so "not counted" can be checked like any other value.
    static int Count(const std::string& key) { return engine::Prefs::GetInt(key, 0); }
};

TEST_F(HubCallsTest, TheSplashScreenStartsTheHubCountsItsDisplayAndAsksForItsInterstitial) {
    for (bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial ? "with the splash interstitial" : "without it");
        engine::Engine::Reset();
        // Preferences outlive an engine reset, so they are started afresh too; otherwise the
        // display counter would read 2 in the second pass.
        engine::Prefs::UseMemory();
        ads::AdsSdk::SetScript({});
        engine::SceneManager::LoadScene(0);
        Frames(2);
        auto* splash = engine::Objects::FindObjectOfType<parkgame::SplashScreen>();
        ASSERT_NE(splash, nullptr);
        EXPECT_NE(parkgame::SDKManager::instance, nullptr) << "the hub starts with the splash screen";
        // Set on the running component two frames after loading, which works because the splash
        // screen consults the switch later, on its way to the next scene.
        splash->showSplashLoadingAd = interstitial;
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Develop"; });
        Frames(2);
        EXPECT_EQ(Count("splashscreen display times {0}"), 1);
        EXPECT_EQ(Count("splashscreen_interstitial popup times {0}"), interstitial ? 1 : 0);
        EXPECT_EQ(ads::AdsSdk::CallCount("ShowInterstitial"), interstitial ? 1 : 0);
    }
}

TEST_F(HubCallsTest, TheBackKeyAsksForAnInterstitialBeforeTheDialogUnlessSwitchedOff) {
    for (bool before : {true, false}) {
        SCOPED_TRACE(before ? "switch on" : "switch off");
        engine::Engine::Reset();
        ads::AdsSdk::SetScript({});
        engine::SceneManager::LoadScene("Sandbox");
        // Called for its effect alone: Sandbox is loaded directly here, without the splash screen
        // that otherwise brings the hub up.
        parkgame::SDKManager::Instance();
        Frames(2);
        engine::Objects::FindObjectOfType<parkgame::CheckExitGame>()->showAdaBeforeDialog = before;
        engine::Input::PressKey(engine::KeyCode::Escape);
        Frames(1);
        EXPECT_TRUE(engine::GameObject::Find("ExitGame"));
        EXPECT_EQ(ads::AdsSdk::CallCount("ShowInterstitial"), before ? 1 : 0);
        // The popup counter's key starts with the menu name, as in "splashscreen_interstitial
        // popup times {0}". With no name the key would start at the underscore, and that counter
        // has to stay at 0 even in the pass that shows an interstitial.
        EXPECT_EQ(Count("_interstitial popup times {0}"), 0) << "the back key passes no menu name";
    }
}

TEST_F(HubCallsTest, TheBackKeyWaitsWhileTheMoreGamesWindowShows) {
    ads::AdsSdk::SetScript({});
    engine::SceneManager::LoadScene("Sandbox");
    Frames(2);
    engine::Objects::FindObjectOfType<parkgame::CheckExitGame>()->showAdaBeforeDialog = false;
    auto* manager = engine::GameObject::Create("VelmoriaManagers")->AddComponent<parkgame::VelmoriaManagers>();
    // Disabled and put into _instance by hand, so that the test itself decides which window the
    // manager reports as current.
    manager->setEnabled(false);
    parkgame::VelmoriaManagers::_instance = manager;
    manager->currentPromotMoregames =
        engine::GameObject::Create("PromotMoregames")->AddComponent<parkgame::PromotMoregames>();
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(engine::GameObject::Find("ExitGame"));
    manager->currentPromotMoregames->gameObject()->SetActive(false);
    // The key is still down from the first press. Releasing it and letting a frame pass makes the
    // next call a new press, now that the window is inactive.
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(engine::GameObject::Find("ExitGame"));
    // The instance is static and would carry over into later tests. The checks above are all
    // EXPECT, which do not leave the test early, so a failed one still gets here.
    parkgame::VelmoriaManagers::_instance.reset();
}

TEST_F(HubCallsTest, AMissingExitDialogTemplateIsReportedOnce) {
    engine::SceneManager::LoadScene("Sandbox");
    Frames(2);
    engine::Objects::FindObjectOfType<parkgame::CheckExitGame>()->exitGamePrefab.reset();
    engine::LogCapture log;
    // Five idle frames and one with the key pressed must give a single report between them, so
    // neither the repeated frames nor the press may add another.
    Frames(5);
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(log.Count("the exit dialog's template (exitGamePrefab) is missing"), 1u);
    EXPECT_FALSE(engine::GameObject::Find("ExitGame"));
}

TEST_F(HubCallsTest, TheExitDialogCountsItsOpeningAndEachButton) {
    struct Case {
        const char* button;
        // A pointer to the button's handler, called on the dialog's component below, so one loop
        // body serves all three buttons.
        void (parkgame::ExitGame::*press)();
        const char* counted;
        bool quits;
        bool opensPublisherPage;
    };
    const Case cases[] = {
        {"Yes", &parkgame::ExitGame::Yes, "exit page exit tap times {0}", true, false},
        {"No", &parkgame::ExitGame::No, "exit page close tap times {0}", false, false},
        {"More", &parkgame::ExitGame::ShowMoreGame, "exit page moregames tap times {0}", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        // Created straight from the template, without the back key, so the display count of 1
        // comes from the dialog itself.
        auto dialog = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("UI/ExitGame"));
        Frames(1);
        EXPECT_EQ(Count("exit page display times {0}"), 1);
        (dialog->GetComponent<parkgame::ExitGame>()->*c.press)();
        Frames(1);
        EXPECT_EQ(Count(c.counted), 1);
        EXPECT_EQ(engine::Application::quitRequested(), c.quits);
        // The handle tests false once its object is destroyed. After Yes the dialog is still there
        // and a quit is requested; after No and More it is gone and no quit is requested.
        EXPECT_EQ(!dialog, !c.quits) << "closes unless the game quits";
        std::vector<std::string> pages;
        if (c.opensPublisherPage) {
            pages.push_back("market://search?q=pub:Orvane%20Games");
        }
        EXPECT_EQ(engine::Application::openedUrls(), pages);
    }
}

} // namespace
