/*
 * Checks which store pages the hub opens before and after the promotion server has answered. The
 * fixture recreates the hub, which in turn makes the promotion manager. The tests then compare the
 * hub's address with the configured one, or run frames until the manager has its game list and
 * look at the recorded opened addresses.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "src/services/AppInfos.h"
#include "src/services/SDKManager.h"
#include "tests/promo/PromoFixture.h"

namespace {

using namespace parkgame;
using testing_support::PromoFixture;

// The SDK hub makes the promotion manager and, once the server has answered, takes its pages first.
class HubPromotionLinksTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        // The hub is held in statics that outlive a test, so they are put back to their
        // first-start state before it is made again.
        SDKManager::firstInit = true;
        SDKManager::instance.reset();
        hub_ = SDKManager::Instance();
        ASSERT_NE(hub_, nullptr);
        ASSERT_NE(VelmoriaManagers::_instance.get(), nullptr);
    }
    SDKManager* hub_ = nullptr;
};

TEST_F(HubPromotionLinksTest, BeforeTheFlagTheConfiguredPagesOpen) {
    // No frames have run yet, so no answer can have been taken in and the configured address still
    // stands.
    EXPECT_EQ(hub_->GetGameMarketUrl(), hub_->appInfos->GetGameMarketUrl());
    EXPECT_FALSE(SDKManager::CheckMoreGameHadLoadPromot(MoreGameDialogType::TapSperatorMoreGame));
}

TEST_F(HubPromotionLinksTest, TheServersPagesComeFirstOnceItAnswered) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    ASSERT_TRUE(Until([&] { return manager->hasLoadPromotGameList(); }));
    EXPECT_EQ(hub_->GetGameMarketUrl(), "https://play.google.com/store/apps/details?id=com.orvane.parkgame");
    EXPECT_TRUE(SDKManager::CheckMoreGameHadLoadPromot(MoreGameDialogType::TapSperatorMoreGame));
    // Readiness is told per dialog type: the same answer leaves this one without a list.
    EXPECT_FALSE(SDKManager::CheckMoreGameHadLoadPromot(MoreGameDialogType::SplashMoreGameList));

    // Empties the record so that the comparison below sees just the two pages opened here, in
    // order.
    engine::Application::ClearOpenedUrls();
    hub_->ShowGameRatePage();
    hub_->GoToPublisherPage();
    EXPECT_EQ(engine::Application::openedUrls(), (std::vector<std::string>{"market://details?id=com.orvane.parkgame",
                                                                           "market://search?q=pub:Orvane+Games"}));
    EXPECT_TRUE(hub_->IsRatemeDisabled());

    // With a promoted list loaded the more-games button goes to the game list, not the publisher page.
    engine::Application::ClearOpenedUrls();
    engine::LogCapture log;
    hub_->OpenMoreGames(false, MoreGameDialogType::TapSperatorMoreGame, "");
    EXPECT_TRUE(log.Contains("OpenGameList"));
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    EXPECT_TRUE(manager->InShowingPromotMoregames());
    // The open list has to be gone before the next request, and the frame after this call lets the
    // destruction take effect.
    engine::Object::Destroy(manager->currentPromotMoregames->gameObject());
    engine::Engine::RunFrames(1);
    // With true as the first argument the publisher page opens although a promoted list is loaded.
    hub_->OpenMoreGames(true, MoreGameDialogType::TapSperatorMoreGame, "");
    EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{"market://search?q=pub:Orvane+Games"});
}

} // namespace
