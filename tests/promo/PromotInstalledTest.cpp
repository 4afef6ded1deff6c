/*
 * Checks how a promoted game's store address is matched against the installed apps. The fixture
 * configures one installed package and restores the application settings afterwards. For each
 * table row the test makes a manager that supplies the platform, asks whether the game is
 * installed and removes the manager again.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "src/promo/PromotPlatForm.h"
#include "src/promo/VelmoriaManagers.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace parkgame;

class PromotInstalledTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved_ = engine::Application::settings();
        engine::ApplicationSettings settings = saved_;
        settings.installedApps = {"com.example.bus"};
        engine::Application::Configure(settings);
    }
    // Puts the saved settings back so that the made-up installed app does not carry over into
    // later tests.
    void TearDown() override {
        engine::Application::Configure(saved_);
        EngineFixture::TearDown();
    }
    static PromotResponseBodyGameInfoAndResource Game(std::string url) {
        PromotResponseBodyGameInfoAndResource game;
        game.url = std::move(url);
        return game;
    }
    engine::ApplicationSettings saved_;
};

TEST_F(PromotInstalledTest, OnlyAndroidTellsAndTheWholeTailIsThePackage) {
    struct Case {
        PromotPlatformType platform;
        std::string url;
        bool installed;
    };
    // Everything after the id mark is compared with the package name, so "com.example.bus&hl=en"
    // does not match "com.example.bus". The second row shows that the mark is found whatever its
    // letter case. The last two rows use the matching address on other platforms and expect false.
    for (const Case& each : std::vector<Case>{
             {PromotPlatformType::Android, "https://play.google.com/store/apps/details?id=com.example.bus", true},
             {PromotPlatformType::Android, "market://DETAILS?ID=com.example.bus", true},
             {PromotPlatformType::Android, "https://play.google.com/store/apps/details?id=com.example.bus&hl=en",
              false},
             {PromotPlatformType::Android, "https://play.google.com/store/apps/details?id=com.example.taxi", false},
             {PromotPlatformType::IOS, "https://play.google.com/store/apps/details?id=com.example.bus", false},
             {PromotPlatformType::Android_TapTap, "https://play.google.com/store/apps/details?id=com.example.bus",
              false},
         }) {
        SCOPED_TRACE(each.url);
        auto* manager = engine::GameObject::Create("manager")->AddComponent<VelmoriaManagers>();
        manager->setPlatform(each.platform);
        EXPECT_EQ(PromotPlatForm::GetTargetPromotPlatform(), each.platform);
        EXPECT_EQ(PromotPlatForm::IsInstalled(Game(each.url)), each.installed);
        // Destroyed at once, with the static instance cleared, so that the next row's platform
        // comes from its own manager.
        engine::Object::DestroyImmediate(manager->gameObject());
        VelmoriaManagers::_instance.reset();
    }
    engine::LogCapture log;
    // An address without text counts as not installed and is also logged as an error.
    EXPECT_FALSE(PromotPlatForm::IsInstalled(Game("")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Empty appOrPublisherUrl"));
}

} // namespace
