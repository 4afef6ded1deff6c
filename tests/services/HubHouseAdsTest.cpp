/*
 * Runs the ads hub, the ads wrapper and the house promotion manager together and checks which
 * banner or interstitial is on screen. Banner components bring their wishes to the hub, which
 * chooses between the ads banner and the house banner, while objects in lockBannerItems keep the
 * ads banner hidden. Many of these choices are made in a frame, so tests change something, run a
 * frame and then look. Part of the state is static, so the fixture sets it anew before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "packages/ads/AdsSdk.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/BannerToggler.h"
#include "src/services/IronSourceAdsManagers.h"
#include "src/services/SDKBannerAdComponent.h"
#include "src/services/SDKManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

using ads::AdsSdk;
using parkgame::BannerShowOptions;
using parkgame::BannerToggler;
using parkgame::IronSourceAdsManagers;
using parkgame::PromotBannerPosition;
using parkgame::PromotBannerShowOptions;
using parkgame::PromotBannerType;
using parkgame::SDKBannerAdComponent;
using parkgame::SDKManager;
using parkgame::VelmoriaManagers;

// The hub and the ads wrapper over the game's ads script (the banner loads in half a second, the interstitial
// in one), and a promotion manager that stays still and whose house banner is ready while it holds a game.
class HubHouseAdsTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(AdsSdk::LoadScript(std::string(PARK_SOURCE_DIR) + "/data/ads/script.json"));
        // These statics outlive the objects of a test, so values left by an earlier one would
        // carry over. They are put back before the manager and the hub are made.
        SDKBannerAdComponent::hasInitAdmob = false;
        parkgame::PromotMoreGamesList::_instance = nullptr;
        parkgame::PromotMoreGamesList::cachePreReadyToShow = false;
        parkgame::PromotMoreGamesList::minWaitForInit = -1;
        VelmoriaManagers::isBannerWantShowNow = false;
        VelmoriaManagers::preBannerShowOptions = {};
        auto houseObject = engine::GameObject::Create("VelmoriaManagers");
        house = houseObject->AddComponent<VelmoriaManagers>();
        // With the component disabled, the lists of ready games stay as the tests set them by
        // hand.
        house->setEnabled(false);
        house->promotFlag->enable_promote_other = true;
        SetHouseReady(true);
        // Made last, when the ads script and a house manager with a ready game are already in
        // place.
        hub = SDKManager::Instance();
        ASSERT_NE(hub, nullptr);
    }
    // Makes the house banner ready or not by giving the manager one game or none. The list of
    // games and the list of those whose resources are loaded are kept equal. Clearing first means
    // that a second call with true still leaves a single game.
    void SetHouseReady(bool ready) {
        house->promotGames.clear();
        if (ready) {
            auto game = std::make_shared<parkgame::PromotResponseBodyGameInfoAndResource>();
            game->game_id = "7";
            house->promotGames.push_back(game);
        }
        house->promotBannerResourceReadyGames = house->promotGames;
    }
    SDKBannerAdComponent*
    Banner(const char* name, BannerShowOptions options,
           SDKBannerAdComponent::PromotBannerOption option = SDKBannerAdComponent::PromotBannerOption::None) {
        // The options are set after the component has been added, so callers run a frame before
        // they expect its request to show.
        auto object = engine::GameObject::Create(name);
        auto* banner = object->AddComponent<SDKBannerAdComponent>();
        banner->ShowOption = options;
        banner->promotBannerOption = option;
        return banner;
    }
    // Wanted, and its widget on screen.
    bool HouseShown() const {
        // The widget may not exist before the first show, so it is tested before its object is
        // used.
        return VelmoriaManagers::isBannerWantShowNow && house->currentPromotBannerItem &&
               house->currentPromotBannerItem->gameObject()->activeSelf();
    }
    static bool AdsShown() { return AdsSdk::banner().showing(); }
    // Counts the entries in the list itself, so a leftover entry for a destroyed object would
    // count too.
    static std::size_t Locks() { return IronSourceAdsManagers::Instance()->lockBannerItems.size(); }

    VelmoriaManagers* house = nullptr;
    SDKManager* hub = nullptr;
};

// The two sets differ in both position and size, so a change from one to the other can be seen in
// both fields.
const BannerShowOptions kBottomBanner(ads::BannerPosition::Bottom, PromotBannerType::Banner);
const BannerShowOptions kTopSmart(ads::BannerPosition::Top, PromotBannerType::SmartBanner);

TEST_F(HubHouseAdsTest, TheHouseBannerStandsInWhileTheAdsBannerLoadsAndGoesOnceItLoaded) {
    Banner("Level", kBottomBanner);
    Frames(1);
    ASSERT_TRUE(IronSourceAdsManagers::IsWaitingLoadingBanner());
    EXPECT_TRUE(HouseShown());
    EXPECT_EQ(VelmoriaManagers::preBannerShowOptions.Position, PromotBannerPosition::Botton);
    EXPECT_EQ(VelmoriaManagers::preBannerShowOptions.Size, PromotBannerType::Banner);
    // Starts at 1 for the frame already run. Half a second at 60 frames a second is 30 frames,
    // checked with a leeway of 2, and the limit of 60 ends the loop if the banner never loads.
    int frames = 1;
    while (!AdsShown() && frames < 60) {
        EXPECT_TRUE(HouseShown()) << "frame " << frames;
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(AdsShown()) << "the script loads the banner in half a second";
    EXPECT_NEAR(frames, 30, 2);
    Frames(1);
    EXPECT_FALSE(HouseShown()) << "gone in the frame after the load";

    // Other options start a new load, but the wrapper's readiness still speaks of the earlier one,
    // so the house banner has no gap to fill.
    hub->ShowBannerAd(kTopSmart);
    Frames(1);
    EXPECT_FALSE(HouseShown()) << "a reload of a loaded banner still reports it loaded";
}

TEST_F(HubHouseAdsTest, ANewRequestWhileStandingInMovesTheHouseBannerInTheNextFrame) {
    Banner("Level", kBottomBanner);
    Frames(2);
    ASSERT_TRUE(HouseShown());
    // Only two of the roughly 30 frames of the first load have passed, so the house banner is
    // still standing in and has to take over the new options.
    hub->ShowBannerAd(kTopSmart);
    Frames(1);
    EXPECT_TRUE(HouseShown());
    EXPECT_EQ(VelmoriaManagers::preBannerShowOptions.Position, PromotBannerPosition::Top);
    EXPECT_EQ(VelmoriaManagers::preBannerShowOptions.Size, PromotBannerType::SmartBanner);
}

TEST_F(HubHouseAdsTest, AForcingComponentPutsTheHouseBannerInTheAdsBannersPlace) {
    // 40 frames are about 0.67 s, longer than the banner needs to load. The house banner seen
    // below is therefore forced and not just standing in for a load.
    Frames(40);
    auto* force = Banner("Shop", kTopSmart, SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner);
    Frames(1);
    EXPECT_EQ(hub->specialPromotBannerOptionBanenr.get(), force->gameObject());
    // The forcing object itself holds the lock that hides the ads banner. The house banner may
    // show as long as that is the only lock.
    EXPECT_TRUE(IronSourceAdsManagers::IsWaitingBySpecialItem(force->gameObject()));
    EXPECT_FALSE(AdsShown());
    EXPECT_TRUE(HouseShown());
    // Without a ready game the lock would leave the player with no banner at all, so it is given
    // up and the ads banner returns. The component stays registered, which is why the house banner
    // is back as soon as a game is ready.
    SetHouseReady(false);
    Frames(1);
    EXPECT_EQ(Locks(), 0u) << "released in the frame the house banner stopped being ready";
    EXPECT_FALSE(HouseShown());
    EXPECT_TRUE(AdsShown());
    SetHouseReady(true);
    Frames(1);
    EXPECT_TRUE(HouseShown());
    // No frame runs between this and the checks: deactivating the object unregisters it and gives
    // up its lock at once.
    force->gameObject()->SetActive(false);
    EXPECT_FALSE(hub->specialPromotBannerOptionBanenr);
    EXPECT_EQ(Locks(), 0u) << "unregistering gives its lock up";
}

TEST_F(HubHouseAdsTest, AnotherLockHidesBothBanners) {
    Frames(40);
    auto toggler = engine::GameObject::Create("Pause");
    // Inactive while the flags are set, so that the component does not become active before they
    // are in place. From then on activating the object takes a lock and deactivating it gives the
    // lock back.
    toggler->SetActive(false);
    auto* lock = toggler->AddComponent<BannerToggler>();
    lock->autoLockBanner = true;
    lock->autoUnLockBanner = true;
    Banner("Shop", kTopSmart, SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner);
    Frames(1);
    ASSERT_TRUE(HouseShown());
    toggler->SetActive(true);
    EXPECT_FALSE(HouseShown()) << "a lock hides the house banner at once";
    // The check right after the activation cannot tell whether a later frame brings a banner back,
    // so several frames are watched.
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        EXPECT_FALSE(HouseShown());
        EXPECT_FALSE(AdsShown());
    }
    toggler->SetActive(false);
    Frames(1);
    EXPECT_TRUE(HouseShown()) << "the forcing component alone again";
}

TEST_F(HubHouseAdsTest, ASecondForcingComponentReleasesTheLockOfTheOneItReplaces) {
    Frames(40);
    auto* first = Banner("Shop", kTopSmart, SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner);
    Frames(1);
    ASSERT_EQ(Locks(), 1u);
    // The first component is still active when the second takes its place. If the first kept its
    // lock, there would be two, the second would no longer be the sole holder, and the house
    // banner would be hidden as well.
    auto* second = Banner("Garage", kTopSmart, SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner);
    Frames(1);
    EXPECT_EQ(hub->specialPromotBannerOptionBanenr.get(), second->gameObject());
    ASSERT_EQ(Locks(), 1u);
    EXPECT_EQ(IronSourceAdsManagers::Instance()->lockBannerItems[0].get(), second->gameObject());
    EXPECT_TRUE(HouseShown());
    // The replaced component is switched off last, when it no longer holds the special place. That
    // must leave the list of locks empty.
    second->gameObject()->SetActive(false);
    first->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Locks(), 0u);
    EXPECT_FALSE(HouseShown()) << "no banner wanted";
}

TEST_F(HubHouseAdsTest, WithTheSwitchOffLoadsAreDroppedAndTheHouseBannerStaysHidden) {
    Frames(40);
    hub->isAdmobBannerOpen = false;
    // Taken after the 40 frames, so that loads made during start-up are already in the number and
    // only a new one could change it.
    const int loads = AdsSdk::CallCount("LoadBanner");
    Banner("Level", kBottomBanner);
    // Set by hand to give the house banner a reason to show; the switch alone has to keep it
    // hidden.
    VelmoriaManagers::isBannerWantShowNow = true;
    Frames(1);
    EXPECT_EQ(AdsSdk::CallCount("LoadBanner"), loads);
    EXPECT_FALSE(HouseShown());
    const int hides = AdsSdk::CallCount("HideBanner");
    hub->HideBannerAd();
    EXPECT_EQ(AdsSdk::CallCount("HideBanner"), hides + 1) << "hiding is not gated";
}

TEST_F(HubHouseAdsTest, ASecondComponentWithTheSameOptionsShowsTheLoadedBannerWithoutReloading) {
    Banner("Level", kBottomBanner);
    Frames(40);
    const int loads = AdsSdk::CallCount("LoadBanner");
    // Position and size match the loaded banner, so displaying it is enough. Other options would
    // have led to a new load.
    Banner("Result", kBottomBanner);
    Frames(1);
    EXPECT_EQ(AdsSdk::CallCount("LoadBanner"), loads);
    EXPECT_TRUE(AdsShown());
}

TEST_F(HubHouseAdsTest, TheHubShowsAHouseInterstitialFromItsTemplateWhileItPromotes) {
    // The interstitials have lists of their own, still empty here, so the game that makes the
    // banner ready does not count for them.
    EXPECT_FALSE(hub->IsInterstitialHouseAdReady());
    house->promotInterstitialGames = house->promotGames;
    house->promotInterstitialResourceReadyGames = house->promotGames;
    ASSERT_TRUE(hub->IsInterstitialHouseAdReady());
    // A ready game is not enough: with promotion switched off, the call makes no widget.
    house->promotFlag->enable_promote_other = false;
    hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
    EXPECT_FALSE(house->currentPromotInterstital);
    house->promotFlag->enable_promote_other = true;
    hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
    ASSERT_TRUE(house->currentPromotInterstital);
    EXPECT_TRUE(house->InShowingInterstitalTypePromotItem());
    EXPECT_TRUE(house->currentPromotInterstital->itemRoot->activeSelf());
    // Compares the pointers, so the widget has to show the very game from the list and not an
    // equal one.
    EXPECT_EQ(house->currentPromotInterstital->detailItem->gameInfo, house->promotGames[0]);
    house->currentPromotInterstital->Hide();
    EXPECT_FALSE(house->InShowingInterstitalTypePromotItem());
}

TEST_F(HubHouseAdsTest, WhileTheAdsInterstitialLoadsThePanelComesFirstThenTheHouseInterstitials) {
    using parkgame::PromotMoreGamesList;
    // The ads interstitial takes a second to load and is not ready yet, so the house ads get their
    // turn.
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "splashscreen", false);
    ASSERT_TRUE(PromotMoreGamesList::_instance);
    Frames(1);
    EXPECT_TRUE(PromotMoreGamesList::_instance->InShowingPromotMoregameList());
    // The key joins the place and the kind of popup with an underscore, so the counter tells which
    // house ad came up.
    EXPECT_EQ(engine::Prefs::GetInt("splashscreen_house-ad page popup times {0}"), 1);
    PromotMoreGamesList::_instance->CloseGameList();

    // Of the interstitial lists only the full-screen ones are filled, and the call below passes
    // true first, so the full-screen widget is the one expected.
    house->promotFullScreenInterstitialGames = house->promotGames;
    house->promotFullScreenInterstitialResourceReadyGames = house->promotGames;
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(true, "splashscreen", false);
    ASSERT_TRUE(house->currentPromotFullScreenInterstital);
    EXPECT_TRUE(house->InShowingInterstitalTypePromotItem());
    EXPECT_EQ(engine::Prefs::GetInt("splashscreen_house interstitial popup times {0}"), 1);
}

TEST_F(HubHouseAdsTest, TheHubsMoreGamesPageIsThePanelAndFallsBackToThePublisherPage) {
    EXPECT_TRUE(SDKManager::CheckMoreGameHadLoadPromot(parkgame::MoreGameDialogType::SplashMoreGameList));
    SetHouseReady(false);
    // Cleared together with the lists, and the panel is set up again with a timeout of 0, so that
    // the readiness seen above does not carry over.
    parkgame::PromotMoreGamesList::cachePreReadyToShow = false;
    parkgame::PromotMoreGamesList::_instance->InitWithCheckTimeout(0);
    engine::LogCapture log;
    hub->OpenGameList(parkgame::MoreGameDialogType::SplashMoreGameList);
    EXPECT_TRUE(log.Contains("OpenGameList"));
    EXPECT_FALSE(parkgame::PromotMoreGamesList::_instance->InShowingPromotMoregameList());
    EXPECT_TRUE(log.Contains("OpenURL")) << "the publisher page, as the panel is not ready";
}

// The options are overwritten whatever they held, with the position translated from the ads enum
// to the promotion one, where Bottom becomes Botton. The result is true only when both values were
// already the same: in the second case the position alone differs, in the third the size alone,
// and both give false.
TEST(CheckBannerOptionsTest, CopiesPositionAndSizeAndTellsWhetherBothStood) {
    struct Case {
        ads::BannerPosition position;
        PromotBannerType size;
        PromotBannerShowOptions before;
        PromotBannerPosition position2;
        bool same;
    };
    const Case cases[] = {
        {ads::BannerPosition::Top,
         PromotBannerType::Banner,
         {PromotBannerPosition::Top, PromotBannerType::Banner},
         PromotBannerPosition::Top,
         true},
        {ads::BannerPosition::Bottom,
         PromotBannerType::Banner,
         {PromotBannerPosition::Top, PromotBannerType::Banner},
         PromotBannerPosition::Botton,
         false},
        {ads::BannerPosition::Top,
         PromotBannerType::SmartBanner,
         {PromotBannerPosition::Top, PromotBannerType::Banner},
         PromotBannerPosition::Top,
         false},
    };
    for (const Case& c : cases) {
        // The call writes into its argument, so it works on a copy and the table keeps the
        // starting values.
        PromotBannerShowOptions options = c.before;
        EXPECT_EQ(SDKManager::CheckBannerOptions(c.position, c.size, options), c.same);
        EXPECT_EQ(options.Position, c.position2);
        EXPECT_EQ(options.Size, c.size);
    }
}

} // namespace
