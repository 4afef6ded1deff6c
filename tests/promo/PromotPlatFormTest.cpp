/*
 * Checks how links are rewritten for a platform, which ones are refused, and what is logged. The
 * tests call PromotPlatForm directly and read the result from the URLs the engine's Application
 * recorded as opened, or from the returned string. Both the application settings and that record
 * are shared state, so the fixture restores the settings after a test and the tables clear the
 * record before each row.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "src/promo/PromotPlatForm.h"
#include "tests/support/EngineFixture.h"

namespace {

using parkgame::PromotPlatForm;
using parkgame::PromotPlatformType;

class PromotPlatFormTest : public testing_support::EngineFixture {
protected:
    // The settings are saved after the base set-up, so they are the ones the engine fixture leaves
    // in place.
    void SetUp() override {
        EngineFixture::SetUp();
        savedSettings_ = engine::Application::settings();
    }
    // Undoes SetUp in reverse: the settings go back while the engine fixture is still up.
    void TearDown() override {
        engine::Application::Configure(savedSettings_);
        EngineFixture::TearDown();
    }
    // Starts from the current settings and replaces two fields, so the others keep their values.
    static void RunAs(engine::RuntimePlatform platform, bool editor) {
        engine::ApplicationSettings settings = engine::Application::settings();
        settings.platform = platform;
        settings.isEditor = editor;
        engine::Application::Configure(settings);
    }

    engine::ApplicationSettings savedSettings_;
};

TEST_F(PromotPlatFormTest, StoreLinksOpenInTheFormOfTheRunningPlatform) {
    struct Case {
        engine::RuntimePlatform platform;
        bool editor;
        std::string link;
        std::string opened;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, false, "https://play.google.com/store/apps/details?id=com.example.game",
         "market://details?id=com.example.game"},
        // Headers match whatever the case; the id keeps its own.
        {engine::RuntimePlatform::Android, false, "HTTPS://PLAY.GOOGLE.COM/STORE/APPS/DETAILS?ID=com.Example",
         "market://details?id=com.Example"},
        // A query part after the package name stays in the id.
        {engine::RuntimePlatform::Android, false, "https://play.google.com/store/apps/details?id=com.a&hl=en",
         "market://details?id=com.a&hl=en"},
        {engine::RuntimePlatform::Android, false, "https://play.google.com/store/apps/developer?id=Orvane%20Games",
         "market://search?q=pub:Orvane%20Games"},
        {engine::RuntimePlatform::Android, false, "market://dev?id=123",
         "https://play.google.com/store/apps/dev?id=123"},
        {engine::RuntimePlatform::Android, true, "market://details?id=com.a",
         "https://play.google.com/store/apps/details?id=com.a"},
        {engine::RuntimePlatform::Android, true, "market://search?q=pub:Orvane",
         "https://play.google.com/store/apps/developer?id=Orvane"},
        {engine::RuntimePlatform::IPhonePlayer, false, "https://apps.apple.com/us/app/id123",
         "itms-apps://apps.apple.com/app/id123"},
        {engine::RuntimePlatform::Android, false, "https://example.com/news", "https://example.com/news"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        engine::Application::ClearOpenedUrls();
        RunAs(c.platform, c.editor);
        EXPECT_TRUE(PromotPlatForm::OpenMarketPage(c.link));
        // Comparing the whole record also catches a link that was opened twice.
        EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{c.opened});
    }
}

TEST_F(PromotPlatFormTest, ALinkOfNoKnownShapeOrPlatformIsLeftAsItIs) {
    engine::LogCapture log;
    EXPECT_EQ(PromotPlatForm::CheckTargetUrl("https://example.com/news", PromotPlatformType::Android),
              "https://example.com/news");
    EXPECT_TRUE(log.Contains("Unknow Type Url:  https://example.com/news --> with : [Android, details?id=, dev?id=, "
                             "search?q=pub:, market://]"));
    // With no known key in the link, the id is the whole link. This differs from a platform
    // without keys, further down, where the id is empty.
    EXPECT_EQ(PromotPlatForm::GetTargetId("https://example.com/news", PromotPlatformType::Android),
              "https://example.com/news");

    const std::string link = "https://play.google.com/store/apps/details?id=com.a";
    // The link has a shape known for Android, but this platform has no keys configured, so it
    // comes back unchanged.
    EXPECT_EQ(PromotPlatForm::CheckTargetUrl(link, PromotPlatformType::Android_TapTap), link);
    EXPECT_TRUE(log.Contains("Didn't find Android_TapTap url keys configure"));
    EXPECT_EQ(PromotPlatForm::GetTargetId(link, PromotPlatformType::Android_TapTap), "");
}

TEST_F(PromotPlatFormTest, OnlyWellFormedStoreAndHttpsLinksOpen) {
    struct Case {
        std::string link;
        // Passed in directly, so the result does not depend on the platform the test runs as. The
        // same itms-apps link is refused for Android and opened for iOS.
        PromotPlatformType platform;
        // The link opened, or empty when it is refused.
        std::string opens;
    };
    const auto android = PromotPlatformType::Android;
    const auto ios = PromotPlatformType::IOS;
    // The 20 characters in front of the filler put the link 20 over the limit, so its length is
    // the reason it is refused.
    const std::string longLink = "https://example.com/" + std::string(PromotPlatForm::kLongestUrl, 'a');
    // Besides other schemes, the refused rows cover a missing or empty host, a user name before
    // the host and control characters. The NUL row gives its length because a plain literal would
    // end before the NUL.
    const Case cases[] = {
        {"javascript:alert(1)", android, ""},
        {"file:///sdcard/Download/game.apk", android, ""},
        {"intent://scan/#Intent;scheme=zxing;package=com.example;end", android, ""},
        {"content://com.example.provider/file", android, ""},
        {"http://example.com/news", android, ""},
        {"example.com/news", android, ""},
        {"", android, ""},
        {"https:example.com", android, ""},
        {"https://", android, ""},
        {"https:///path", android, ""},
        {"https://user@evil.example/", android, ""},
        {"https://example.com/a\nb", android, ""},
        {"https://example.com/a\rb", android, ""},
        {std::string("https://example.com/a\0b", 22), android, ""},
        {longLink, android, ""},
        {"itms-apps://apps.apple.com/app/id123", android, ""},
        {"market://details?id=com.a", ios, ""},
        {"https://example.com/news", android, "https://example.com/news"},
        {"HTTPS://EXAMPLE.COM/NEWS", android, "HTTPS://EXAMPLE.COM/NEWS"},
        {"https://example.com:8443/news?a=1#top", android, "https://example.com:8443/news?a=1#top"},
        {"itms-apps://apps.apple.com/app/id123", ios, "itms-apps://apps.apple.com/app/id123"},
        {"Market://details?id=com.a", android, "market://details?id=com.a"},
        // A link is judged as it is finally opened: this one is rebuilt into the store's own form.
        {"javascript://details?id=a", android, "market://details?id=a"},
        {"market:details?id=com.a", android, "market://details?id=com.a"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so the overlong link does not flood a failure message.
        SCOPED_TRACE(c.link.substr(0, 60));
        engine::Application::ClearOpenedUrls();
        // A new capture per row, so an error logged for an earlier link can't satisfy this one.
        engine::LogCapture log;
        // The return value is the link as opened, after rewriting, and empty for a refusal.
        EXPECT_EQ(PromotPlatForm::OpenMarketPage(c.link, c.platform), c.opens);
        EXPECT_EQ(engine::Application::openedUrls(),
                  c.opens.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opens});
        // Checked in both directions: a refused link must log the error and an opened one must
        // not. An empty link is the exception, refused without an error.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Refused to open"), c.opens.empty() && !c.link.empty());
    }
}

} // namespace
