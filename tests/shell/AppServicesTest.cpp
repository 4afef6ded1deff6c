/*
 * Checks two small services by the log lines, stored preferences and screen state they leave
 * behind. The version-action test runs one list twice, so that the markers stored by the first
 * pass decide the second, while the component's own test expects a single closing line. The sleep
 * test takes the manager through pause and focus changes and then adds a second copy.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "src/shell/AppVersionAction.h"
#include "src/shell/ScreenSleepManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using parkgame::AppVersionAction;
using parkgame::ScreenSleepManager;

class AppServicesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
    }
};

TEST_F(AppServicesTest, VersionActionsRunOnceEvenWhenTheyFail) {
    int runs = 0;
    // Both actions bump one counter through a reference capture, the second before it throws, so a
    // count of 2 means that both were entered and the exception did not escape the checker.
    std::vector<AppVersionAction::VersionAction> actions = {
        {"1.0", "1", [&] { ++runs; }},
        {"1.0", "2",
         [&] {
             ++runs;
             throw std::runtime_error("disk full");
         }},
    };
    engine::LogCapture log;
    AppVersionAction::VersionAction::CheckAndInvoke(actions);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(log.Contains("VersionAction (1.0:1) begin Invoke Addition Action"));
    EXPECT_TRUE(log.Contains("VersionAction (1.0:1) end Invoke Addition Action"));
    EXPECT_TRUE(log.Contains("VersionAction (1.0:2) exception Invoke Addition Action : disk full"));
    // The marker's key is the same text that starts the log lines. It is stored although the
    // action threw, and that is what stops the second pass from running it.
    EXPECT_EQ(engine::Prefs::GetInt("VersionAction (1.0:2)"), 1);

    log.Clear();
    AppVersionAction::VersionAction::CheckAndInvoke(actions);
    EXPECT_EQ(runs, 2) << "a failed action is not tried again";
    EXPECT_EQ(log.Count("Has Been Invoke Addition Action"), 2u);
    // The two "Has Been" lines take positions 0 and 1, so the closing line stands at 2 and nothing
    // else was logged before it.
    EXPECT_EQ(log.IndexOf("End VersionAction Checker"), 2);
}

TEST_F(AppServicesTest, TheGameHasNoVersionActions) {
    engine::LogCapture log;
    engine::GameObject::Create("AppVersionAction")->AddComponent<AppVersionAction>();
    Frames(1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "End VersionAction Checker");
}

TEST_F(AppServicesTest, ScreenStaysAwakeWhileTheGameHasFocus) {
    auto object = engine::GameObject::Create("Sleep");
    object->AddComponent<ScreenSleepManager>();
    Frames(1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

    struct Case {
        const char* event;
        std::function<void()> raise;
        int timeout;
    };
    const Case cases[] = {
        {"OnApplicationPause True", [] { engine::Engine::SetApplicationPaused(true); },
         engine::SleepTimeout::SystemSetting},
        {"OnApplicationPause False", [] { engine::Engine::SetApplicationPaused(false); },
         engine::SleepTimeout::NeverSleep},
        {"OnApplicationFocus False", [] { engine::Engine::SetApplicationFocused(false); },
         engine::SleepTimeout::SystemSetting},
        {"OnApplicationFocus True", [] { engine::Engine::SetApplicationFocused(true); },
         engine::SleepTimeout::NeverSleep},
    };
    // The order matters: the timeout starts at NeverSleep and the cases alternate between
    // SystemSetting and NeverSleep, so an event that did nothing would leave the wrong value.
    for (const Case& each : cases) {
        engine::LogCapture log;
        each.raise();
        EXPECT_EQ(engine::Screen::sleepTimeout(), each.timeout) << each.event;
        EXPECT_TRUE(log.Contains(std::string(each.event) + " Sleep Time Out " + std::to_string(each.timeout)))
            << each.event;
    }

    auto second = engine::GameObject::Create("Second");
    second->AddComponent<ScreenSleepManager>();
    Frames(2);
    EXPECT_FALSE(second) << "a later copy destroys itself";
    EXPECT_TRUE(object);
}

} // namespace
