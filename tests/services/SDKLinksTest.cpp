/*
 * Checks which address reaches the platform when the hub or one of the link buttons is asked to
 * open a page. The tests set the link fields on the hub's app and publisher records or on a
 * button, trigger the call or the pointer event, and compare the list of opened addresses. Store
 * pages given as browser links are expected in their market form, while social links and other
 * pages pass through unchanged. The list of opened addresses is shared state, so it is cleared
 * before each table case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "src/services/FaceBookButton.h"
#include "src/services/MoreGameButton.h"
#include "src/services/OpenApp.h"
#include "src/services/SDKManager.h"
#include "src/services/TwitterButton.h"
#include "tests/services/ServicesFixture.h"

namespace {

using parkgame::SDKManager;

class SDKLinksTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        hub_ = SDKManager::Instance();
        // Cleared after the hub is made, so that a test sees only the addresses it caused itself.
        engine::Application::ClearOpenedUrls();
    }
    static std::vector<std::string> Opened() { return engine::Application::openedUrls(); }
    // Sends the pointer-up event straight to the object's handlers. No pointer-down comes first,
    // so the buttons tested this way must act on the release alone.
    static void PointerUp(engine::GameObject* object) {
        engine::PointerEventData data;
        engine::ExecuteEvents::Execute(object, data, engine::ExecuteEvents::pointerUpHandler);
    }

    SDKManager* hub_ = nullptr;
};

TEST_F(SDKLinksTest, TheRatePageIsTheGamesStorePageAndTurnsTheRatemePromptOff) {
    engine::LogCapture log;
    hub_->ShowGameRatePage();
    const std::string page = "market://details?id=" + engine::Application::identifier();
    EXPECT_EQ(Opened(), std::vector<std::string>{page});
    EXPECT_EQ(hub_->appInfos->AndroidBundleID, engine::Application::identifier());
    EXPECT_TRUE(log.Contains("app Page:" + page));
    EXPECT_TRUE(hub_->IsRatemeDisabled());
    EXPECT_EQ(engine::Prefs::GetInt("ratemeDisabled"), 1);
    hub_->ResetRateme();
    EXPECT_FALSE(hub_->IsRatemeDisabled());

    hub_->appInfos->appMarkDetailUrl = "https://play.google.com/store/apps/details?id=com.orvane.other";
    EXPECT_EQ(hub_->GetGameMarketUrl(), hub_->appInfos->appMarkDetailUrl);
    hub_->ShowGameRatePage();
    EXPECT_EQ(Opened().back(), "market://details?id=com.orvane.other");
}

TEST_F(SDKLinksTest, ThePublisherPageEscapesTheConfiguredNameAndId) {
    struct Case {
        std::string configuredPage;
        std::string id;
        std::string name;
        std::string opened;
    };
    // The rows give the order of choice: a configured page wins, then the id, then a search by
    // name. Ids and names are percent-escaped, so "&" becomes %26 and cannot start a new query
    // parameter, and "Ø" becomes its two UTF-8 bytes, %C3%98. A configured page is opened as it
    // stands.
    const Case cases[] = {
        {"", "", "Orvane Games & Co", "market://search?q=pub:Orvane%20Games%20%26%20Co"},
        {"", "", "Ørvane/dev?id=1", "market://search?q=pub:%C3%98rvane%2Fdev%3Fid%3D1"},
        {"", "1234 5&x=1", "Orvane", "https://play.google.com/store/apps/dev?id=1234%205%26x%3D1"},
        {"market://search?q=pub:Someone", "1234", "Orvane", "market://search?q=pub:Someone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        engine::Application::ClearOpenedUrls();
        engine::LogCapture log;
        hub_->publisherInfos->publisherMarkDetailUrl = c.configuredPage;
        hub_->publisherInfos->AndroidPublisherID = c.id;
        hub_->publisherInfos->AndroidPublisherName = c.name;
        hub_->GoToPublisherPage();
        EXPECT_EQ(Opened(), std::vector<std::string>{c.opened});
        EXPECT_TRUE(log.Contains("Publisher Page:"));
    }
}

TEST_F(SDKLinksTest, AMoreGamesButtonOpensThePublisherPageWhileNoPromotedListHasLoaded) {
    auto object = engine::GameObject::Create("MoreGames");
    auto* button = object->AddComponent<parkgame::MoreGameButton>();
    auto promot = engine::GameObject::Create("Promot");
    auto unPromot = engine::GameObject::Create("UnPromot");
    // Both objects start in the state opposite to the expected one, so the checks below pass only
    // if the button really switched them.
    unPromot->SetActive(false);
    button->promotStateObject = promot.get();
    button->unPromotStateObject = unPromot.get();
    Frames(1);
    EXPECT_FALSE(button->currentPromotFlag);
    EXPECT_FALSE(promot->activeSelf());
    EXPECT_TRUE(unPromot->activeSelf());

    struct Case {
        const char* keyword;
        bool publisherPage;
    };
    for (const Case& c : {Case{"", false}, Case{"exit menu", false}, Case{"exit menu", true}}) {
        SCOPED_TRACE(std::string(c.keyword) + (c.publisherPage ? ", publisher page" : ""));
        engine::Application::ClearOpenedUrls();
        // The last two cases share a keyword. Without an empty store for each case, the third
        // would read a count of 2 instead of 1.
        engine::Prefs::UseMemory();
        button->analyticsKeyWord = c.keyword;
        button->showPublisherPage = c.publisherPage;
        PointerUp(object.get());
        EXPECT_EQ(Opened(), std::vector<std::string>{"market://search?q=pub:Orvane%20Games"});
        // The "{0}" is a literal part of the key. With an empty keyword no tap is counted, though
        // the page still opens.
        EXPECT_EQ(engine::Prefs::GetInt(std::string(c.keyword) + " tap times {0}", 0), *c.keyword ? 1 : 0);
    }
}

TEST_F(SDKLinksTest, TheSocialButtonsOpenTheConfiguredPagesUnconverted) {
    auto twitter = engine::GameObject::Create("Twitter");
    twitter->AddComponent<parkgame::TwitterButton>();
    auto facebook = engine::GameObject::Create("Facebook");
    facebook->AddComponent<parkgame::FaceBookButton>();
    PointerUp(twitter.get());
    PointerUp(facebook.get());
    // The list is in order of opening, so Twitter, released first, is expected first.
    EXPECT_EQ(Opened(), (std::vector<std::string>{hub_->publisherInfos->twitterWebsiteLink,
                                                  hub_->publisherInfos->facebookWebsiteLink}));
}

TEST_F(SDKLinksTest, AnAppButtonOpensABrowserLinkToAnAppPageInTheStore) {
    struct Case {
        std::string url;
        std::string opened;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.orvane.other", "market://details?id=com.orvane.other"},
        {"market://details?id=com.orvane.other", "market://details?id=com.orvane.other"},
        {"https://example.com/news", "https://example.com/news"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::Application::ClearOpenedUrls();
        auto object = engine::GameObject::Create("AppLink");
        auto* button = object->AddComponent<engine::Button>();
        object->AddComponent<parkgame::OpenApp>()->url = c.url;
        // OpenApp starts listening to the button on its own object during this frame; a click
        // invoked earlier would reach no listener.
        Frames(1);
        button->onClick.Invoke();
        EXPECT_EQ(Opened(), std::vector<std::string>{c.opened});
    }

    engine::LogCapture log;
    // Without a Button beside it, OpenApp reports an error that begins with its object's name, so
    // the faulty object can be found in a scene.
    engine::GameObject::Create("Loose")->AddComponent<parkgame::OpenApp>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Loose: OpenApp has no button to listen to"));
}

} // namespace
