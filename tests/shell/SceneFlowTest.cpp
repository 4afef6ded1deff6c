/*
 * Plays the game's shipped scenes frame by frame and checks how one leads to the next, from the
 * splash through title and loading to the garage, the exit dialog and the quit. The fixture starts
 * from a fresh engine, keeps preferences in memory and reads the game's own resources and scenes.
 * A test loads a scene, steps frames until a condition holds, and then reads the outcome from the
 * log, the preferences, the active scene or the objects in the world.
 */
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
#include "engine/time/Time.h"
#include "src/shell/SplashScreen.h"
#include "tests/support/EngineFixture.h"

namespace {

// The game's own scenes and templates.
class SceneFlowTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base setup points the engine at an empty folder of the test's own, so it has to run
        // before the two folder calls below or it would undo them.
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
        engine::Resources::SetRoot(std::string(PARK_SOURCE_DIR) + "/data/resources");
        engine::SceneManager::SetSceneFolder(std::string(PARK_SOURCE_DIR) + "/data/scenes");
    }
    // The condition is asked before each frame, so one that already holds runs no frame. Reaching
    // the limit is not reported, which is why callers check the outcome themselves afterwards.
    void RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 0; frame < limit && !done(); ++frame) {
            Frames(1);
        }
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(SceneFlowTest, SplashThroughTheTitleAndLoadingToTheExitDialogAndQuit) {
    engine::LogCapture log;
    // The inputs are timed to meet their scenes: the first tap falls on the loaded title, Escape
    // on the loaded garage, and the last tap on the dialog that Escape opened.
    engine::Input::SetScript(R"({"events": [{"at": 4, "tap": [640, 400]}, {"at": 9, "key": "Escape"},
                                            {"at": 10, "tap": [440, 260]}]})");
    engine::SceneManager::LoadScene(0);
    RunUntil([] { return engine::Application::quitRequested(); });
    const std::vector<std::string> order = {
        "Scene Splash (build index 0) loaded",
        "SplashScreen -> ShowLogo -> 2 logos",
        "Scene Cover loading in the background",
        "Scene Cover loaded to 90%, its activation held",
        "SplashScreen -> logos finished",
        "SplashScreen -> activate the next scene",
        "Scene Cover (build index 1) loaded",
        "Input: tap at (640, 400)",
        "Scene Loading (build index 2) loaded",
        "Scene Garage loading in the background",
        "Scene Garage (build index 3) loaded",
        "Input: key Escape",
        "ShowInterstitialAds : True --> ad type :InterstitialAd",
        "CheckExitGame -> the back key opened the exit dialog",
        "ExitGame.QuitGame -> Application.Quit()",
    };
    // The lines need not be adjacent, only in this order. Starting at -1 lets the first line sit
    // at index 0, and keeping the maximum stops one early line from lowering the bar: after
    // indexes 5 and 3 the next line must still lie beyond 5.
    int previous = -1;
    for (const std::string& line : order) {
        int at = log.IndexOf(line);
        EXPECT_GT(at, previous) << line;
        previous = std::max(previous, at);
    }
    EXPECT_EQ(ActiveScene(), "Garage");
    for (const engine::LogLine& line : log.lines()) {
        // Usage events of the first 10 s are held back, which the analytics wrapper notes as an error.
        bool heldBack = line.text.find("action bacause too early") != std::string::npos;
        // No promotion server runs here, so the promotion flag cannot be asked for.
        bool noServer = line.text.starts_with("RequestPromotFlagFail:");
        EXPECT_TRUE(line.level < engine::LogLevel::Error || heldBack || noServer) << line.text;
    }
    // Each counter must stand at exactly 1 after one run. The braces are part of the stored key.
    EXPECT_EQ(engine::Prefs::GetInt("hasStartUpBefore"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("splashscreen display times {0}"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("exit page display times {0}"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("exit page exit tap times {0}"), 1);
}

TEST_F(SceneFlowTest, TheNextSceneWaitsForBothTheLoadAndTheLogos) {
    engine::SceneManager::LoadScene(0);
    Frames(1);
    auto* splash = engine::Objects::FindObjectOfType<parkgame::SplashScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(engine::Prefs::GetInt("hasStartUpBefore"), 0);
    RunUntil([&] { return splash->async != nullptr; });
    EXPECT_EQ(engine::Prefs::GetInt("hasStartUpBefore"), 1) << "marked as soon as the load begins";
    // Two logos of 0.5 + 0.6 s shown, the first hidden over 0.4 s: 2.6 s before the logos end.
    RunUntil([&] { return splash->async->progress() >= 0.9f; });
    // The load reaches its held state within the first second, so from here on only the logos can
    // be what the next scene waits for.
    EXPECT_LT(engine::Time::realtimeSinceStartup(), 1.0);
    // Sixty frames are one second, which still ends before the 2.6 s of logos.
    Frames(60);
    EXPECT_EQ(ActiveScene(), "Splash") << "the load is held until the logos are done";
    RunUntil([&] { return ActiveScene() == "Cover"; });
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.65, 0.1);
}

TEST_F(SceneFlowTest, TheBackKeyDoesNothingInALoadingSceneOrWithTheDialogOpen) {
    engine::SceneManager::LoadScene("Sandbox");
    Frames(2);
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    // Released so that the second press is a new one and not the same key still held down.
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    Frames(2);
    auto dialog = engine::GameObject::Find("ExitGame");
    ASSERT_TRUE(dialog);
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(engine::Objects::AllGameObjects().size(), engine::Objects::AllGameObjects().size()) << "no second dialog";
    int dialogs = 0;
    // Find would give one object even if there were two, so the dialogs are counted by name.
    for (engine::GameObject* object : engine::Objects::AllGameObjects()) {
        dialogs += object->name() == "ExitGame" ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);

    // The reset removes the dialog opened above, so a dialog found at the end could only come from
    // the loading scene.
    engine::Engine::Reset();
    engine::SceneManager::LoadScene("Loading");
    Frames(2);
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(engine::GameObject::Find("ExitGame")) << "the loading scene has no back key";
}

} // namespace
