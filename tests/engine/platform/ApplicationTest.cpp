/*
 * These tests check the application's recorded requests, its configured paths and the device
 * identifier. Configuration and run state are both global, and Engine::Reset clears only the run
 * state, so the fixture has to put the configuration back itself. The folder tests use made-up
 * paths and only compare the strings derived from them.
 */
#include "engine/platform/Application.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Engine.h"

namespace {

using engine::Application;
using engine::ApplicationSettings;

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override {
        // Reset keeps the settings, so without this line one test's folders and installed apps
        // would carry over into the next.
        Application::Configure(ApplicationSettings());
        // An identifier that was set also outlives Reset, as the last test shows, so it is
        // overwritten here.
        engine::SystemInfo::setDeviceUniqueIdentifier("");
        engine::Engine::Reset();
    }
};

TEST_F(ApplicationTest, OpenedAddressesAreLoggedAndKept) {
    engine::LogCapture log;
    Application::OpenURL("market://details?id=com.example.game");
    Application::OpenURL("");
    Application::OpenURL("https://example.com/more");
    // Three calls leave two entries: the empty address is logged as an error and not kept.
    EXPECT_EQ(Application::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.example.game", "https://example.com/more"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OpenURL: market://details?id=com.example.game"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OpenURL"));
    Application::ClearOpenedUrls();
    EXPECT_TRUE(Application::openedUrls().empty());
}

TEST_F(ApplicationTest, ResetForgetsTheRunButKeepsTheConfiguration) {
    // The streaming path is derived from the first folder, the cache and shared paths from the
    // second.
    ApplicationSettings settings = ApplicationSettings::ForFolders("/game/data", "/game/state");
    settings.identifier = "com.example.other";
    settings.installedApps = {"com.example.friend"};
    Application::Configure(settings);
    Application::OpenURL("https://example.com");
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());

    // From here on, what the run did must be gone and what was configured must remain.
    engine::Engine::Reset();
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::identifier(), "com.example.other");
    EXPECT_EQ(Application::temporaryCachePath(), "/game/state/cache");
    EXPECT_EQ(Application::sharedStoragePath(), "/game/state/shared");
    EXPECT_EQ(Application::streamingAssetsPath(), "/game/data/streaming");
    EXPECT_TRUE(Application::IsAppInstalled("com.example.friend"));
    // Only the full identifier counts; the beginning of an installed one is not a match.
    EXPECT_FALSE(Application::IsAppInstalled("com.example"));

    // The new list replaces the old one, so an empty list removes every app.
    Application::setInstalledApps({});
    EXPECT_FALSE(Application::IsAppInstalled("com.example.friend"));
}

TEST_F(ApplicationTest, DeviceIdentifierBelongsToTheStateFolder) {
    Application::Configure(ApplicationSettings::ForFolders("data", "/runs/one"));
    const std::string first = engine::SystemInfo::deviceUniqueIdentifier();
    // A trailing slash still means the same folder, so the identifier must not change with the
    // spelling of the path.
    Application::Configure(ApplicationSettings::ForFolders("data", "/runs/one/"));
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), first);
    Application::Configure(ApplicationSettings::ForFolders("data", "/runs/two"));
    EXPECT_NE(engine::SystemInfo::deviceUniqueIdentifier(), first);

    // A value set by hand takes the place of the one tied to the folder, and it stays through a
    // reset.
    engine::SystemInfo::setDeviceUniqueIdentifier("fixed-device");
    engine::Engine::Reset();
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), "fixed-device");
}

} // namespace
