/*
 * Tests the ads wrapper against an ads SDK that follows a script: its creation, banners and their
 * locks, rewarded videos, interstitials and repeated loads. A test sets the script, calls the
 * wrapper, runs frames so that the SDK's events come back, and then reads the banner state and the
 * number of SDK calls. The script has to be set before the wrapper is made, because the wrapper
 * starts loading as it wakes. Tests that loop over cases reset the engine each time, so that every
 * case has a new wrapper with its own first loads.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "packages/ads/AdsEventReceiver.h"
#include "packages/ads/AdsSdk.h"
#include "src/services/IronSourceAdsManagers.h"
#include "tests/services/ServicesFixture.h"

namespace {

using ads::AdsSdk;
using parkgame::BannerShowOptions;
using parkgame::IronSourceAdsManagers;
using parkgame::PromotBannerType;

// Options built by default are also the ones loaded at start-up, which is why showing them later
// needs no new load.
const BannerShowOptions kTopSmart;
const BannerShowOptions kBottomBanner(ads::BannerPosition::Bottom, PromotBannerType::Banner);

class IronSourceAdsManagersTest : public testing_support::ServicesFixture {
protected:
    // The wrapper after its first loads have come back.
    IronSourceAdsManagers* Started(ads::AdsScript script = {}) {
        // Set before Instance(), since making the wrapper already starts loads that follow the
        // script. With the default script two frames are enough for the answers to arrive.
        AdsSdk::SetScript(script);
        IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance();
        Frames(2);
        return wrapper;
    }
    engine::GameObject* Item(const char* name) { return engine::GameObject::Create(name).get(); }
};

TEST_F(IronSourceAdsManagersTest, TheFirstUseMakesTheWrapperFromItsTemplateAndStartsTheSdkOnce) {
    IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->gameObject()->name(), "IronSourceAdsManagers");
    EXPECT_EQ(wrapper->gameObject()->scene(), engine::World::kKeptScene);
    EXPECT_NE(wrapper->GetComponentInChildren<ads::AdsEventReceiver>(), nullptr);
    EXPECT_TRUE(AdsSdk::initialized());
    EXPECT_FALSE(AdsSdk::appKey().empty());
    EXPECT_EQ(AdsSdk::adUnits(), (std::vector<std::string>{"rewardedvideo", "interstitial", "banner"}));
    EXPECT_TRUE(AdsSdk::clientSideCallbacks());
    EXPECT_TRUE(AdsSdk::adaptersDebug());

    auto later = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("IronSourceAdsManagers"));
    Frames(2);
    EXPECT_FALSE(later) << "a later copy destroys itself";
    EXPECT_EQ(IronSourceAdsManagers::Instance(), wrapper);
    // The later copy was created from the same template, so a count of 1 shows that it went away
    // without starting the SDK again.
    EXPECT_EQ(AdsSdk::CallCount("Init"), 1);

    // The wake's fetches: an interstitial ready, and the banner loaded but left hidden, since none was wanted.
    EXPECT_TRUE(IronSourceAdsManagers::IsInterstitialAdReady());
    EXPECT_TRUE(IronSourceAdsManagers::IsBannerAdReady());
    EXPECT_FALSE(IronSourceAdsManagers::IsWantShowShowBanner());
    EXPECT_TRUE(AdsSdk::banner().loaded);
    EXPECT_FALSE(AdsSdk::banner().showing());
}

TEST_F(IronSourceAdsManagersTest, WithoutItsTemplateTheStaticOperationsAnswerAsIfNothingWereThere) {
    // This folder does not hold the template, so Instance() cannot make the wrapper and returns
    // null.
    engine::Resources::SetRoot(folder_ / "resources");
    engine::LogCapture log;
    EXPECT_EQ(IronSourceAdsManagers::Instance(), nullptr);
    EXPECT_EQ(IronSourceAdsManagers::Instance(), nullptr);
    EXPECT_EQ(log.Count("There is no template \"IronSourceAdsManagers\""), 1u) << "looked for once";

    engine::GameObject* item = Item("Dialog");
    // The flag is static and can be set without a wrapper. A banner is then wanted but not loaded,
    // so the wait for loading reads true while the other questions are answered with false.
    IronSourceAdsManagers::isBannerWantShowNow = true;
    IronSourceAdsManagers::LockBanner(item);
    IronSourceAdsManagers::UnLockBanner(item);
    EXPECT_FALSE(IronSourceAdsManagers::HasLockByItems());
    EXPECT_FALSE(IronSourceAdsManagers::IsWaitingBySpecialItem(item));
    EXPECT_FALSE(IronSourceAdsManagers::IsInterstitialAdReady());
    EXPECT_FALSE(IronSourceAdsManagers::IsRewardAdReady());
    EXPECT_FALSE(IronSourceAdsManagers::IsInShowingBanner());
    EXPECT_TRUE(IronSourceAdsManagers::IsWaitingLoadingBanner());
    // The static calls above have to cope with a null instance by themselves; none of them may end
    // in a logged exception.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
}

TEST_F(IronSourceAdsManagersTest, ShowingLoadedOptionsDisplaysAndOtherOptionsReloadWhileLocksKeepItHidden) {
    struct Case {
        BannerShowOptions options;
        bool locked;
        bool reloads;
    };
    // Whether a load is needed depends on the options alone, and whether the banner shows depends
    // on the lock alone. A locked request for kBottomBanner therefore loads once and still ends
    // hidden.
    for (const Case& c : {Case{kTopSmart, false, false}, Case{kBottomBanner, false, true}, Case{kTopSmart, true, false},
                          Case{kBottomBanner, true, true}}) {
        SCOPED_TRACE(IronSourceAdsManagers::GetOptionsInfo(c.options) + (c.locked ? " locked" : ""));
        engine::Engine::Reset();
        AdsSdk::SetScript({});
        IronSourceAdsManagers* wrapper = Started();
        if (c.locked) {
            // Taken before the banner is asked for, so the request itself, and the load it may
            // start, have to respect the lock.
            IronSourceAdsManagers::LockBanner(Item("Panel"));
        }
        int loads = AdsSdk::CallCount("LoadBanner");
        wrapper->ShowBannerAd(c.options);
        EXPECT_EQ(AdsSdk::CallCount("LoadBanner") - loads, c.reloads ? 1 : 0);
        EXPECT_TRUE(IronSourceAdsManagers::IsBannerAdReady(c.options))
            << "readiness keeps the loaded state of the banner before the reload";
        // The SDK's banner is not loaded while a reload runs, although the wrapper still calls it
        // ready. The two agree again once the load has come back.
        EXPECT_EQ(AdsSdk::banner().loaded, !c.reloads);
        Frames(2);
        EXPECT_TRUE(AdsSdk::banner().loaded);
        EXPECT_EQ(AdsSdk::banner().showing(), !c.locked);
        EXPECT_EQ(AdsSdk::banner().size, c.options.GetBannerSize());
        EXPECT_EQ(IronSourceAdsManagers::preBannerPosition(), c.options.Position);
    }
}

TEST_F(IronSourceAdsManagersTest, LocksAreHeldOncePerObjectAndTheLastOneShowsTheWantedBannerAgain) {
    IronSourceAdsManagers* wrapper = Started();
    wrapper->ShowBannerAd();
    engine::GameObject* panel = Item("Panel");
    IronSourceAdsManagers::LockBanner(panel);
    // The second call adds no entry, so a single unlock further down is enough to bring the banner
    // back.
    IronSourceAdsManagers::LockBanner(panel);
    EXPECT_EQ(wrapper->lockBannerItems.size(), 1u);
    EXPECT_FALSE(AdsSdk::banner().showing());
    EXPECT_TRUE(IronSourceAdsManagers::IsWaitingBySpecialItem(panel));
    EXPECT_FALSE(IronSourceAdsManagers::IsInShowingBanner());

    // Counted beforehand because the banner is hidden either way: only the number of calls shows
    // that the unknown object caused no attempt to display it.
    int displays = AdsSdk::CallCount("DisplayBanner");
    IronSourceAdsManagers::UnLockBanner(Item("Never locked"));
    EXPECT_EQ(AdsSdk::CallCount("DisplayBanner"), displays) << "an unknown object changes and shows nothing";
    EXPECT_EQ(wrapper->lockBannerItems.size(), 1u);

    IronSourceAdsManagers::UnLockBanner(panel);
    EXPECT_TRUE(AdsSdk::banner().showing());
    EXPECT_TRUE(IronSourceAdsManagers::IsInShowingBanner());
}

TEST_F(IronSourceAdsManagersTest, ADestroyedLockStopsCountingButStillStandsInTheWayOfAnUnlock) {
    IronSourceAdsManagers* wrapper = Started();
    wrapper->ShowBannerAd();
    engine::GameObject* gone = Item("Gone");
    engine::GameObject* other = Item("Other");
    // Two objects are locked and one is destroyed, but its entry stays in the list. Unlocking the
    // other removes that one while the dead entry still counts, so this is not taken for the last
    // lock and the banner is not shown. In the end no lock is counted and the list is empty.
    // Destroying a locked object is thus no substitute for unlocking it.
    IronSourceAdsManagers::LockBanner(gone);
    IronSourceAdsManagers::LockBanner(other);
    engine::Object::Destroy(gone);
    Frames(1);
    EXPECT_FALSE(IronSourceAdsManagers::IsWaitingBySpecialItem(other)) << "destroyed entries are not dropped first";
    IronSourceAdsManagers::UnLockBanner(other);
    EXPECT_FALSE(AdsSdk::banner().showing()) << "the list still held the destroyed lock";
    EXPECT_FALSE(IronSourceAdsManagers::HasLockByItems());
    EXPECT_TRUE(wrapper->lockBannerItems.empty());
}

TEST_F(IronSourceAdsManagersTest, FetchingWhileNoBannerIsWantedLoadsItAndLeavesItHidden) {
    IronSourceAdsManagers* wrapper = Started();
    // Drops the banner loaded at start-up, so that the loaded one found below must come from the
    // fetch. Fetching does not mark a banner as wanted, and so it stays hidden.
    wrapper->DestroyBannerAd();
    wrapper->FetchBannerAd();
    EXPECT_FALSE(IronSourceAdsManagers::IsWantShowShowBanner());
    Frames(2);
    EXPECT_TRUE(AdsSdk::banner().loaded);
    EXPECT_FALSE(AdsSdk::banner().showing());
    EXPECT_TRUE(IronSourceAdsManagers::IsBannerAdReady());
}

TEST_F(IronSourceAdsManagersTest, ARewardedVideoCompletesItsCallbackOnceAtTheFirstReward) {
    IronSourceAdsManagers* wrapper = Started();
    int completed = 0;
    // The scripted video brings its reward within the next two frames, and that uses the callback
    // up. The reward sent by hand afterwards finds nothing to call, so the count stays at 1.
    wrapper->ShowRewardAd([&completed] { ++completed; });
    Frames(2);
    EXPECT_EQ(completed, 1);
    AdsSdk::Send(ads::AdsEvent::WithPlacement(ads::AdsEventKind::RewardedVideoRewarded, AdsSdk::script().reward));
    Frames(2);
    EXPECT_EQ(completed, 1) << "a second reward finds no callback";
}

TEST_F(IronSourceAdsManagersTest, ACallbackWithoutAVideoWaitsForTheNextReward) {
    ads::AdsScript script;
    // No video can be loaded under this script, so there is nothing to show when the reward is
    // asked for.
    script.rewardedVideo.fill = false;
    IronSourceAdsManagers* wrapper = Started(script);
    int completed = 0;
    engine::LogCapture log;
    // The callback is kept although no video starts, and the next reward to arrive completes it,
    // wherever that reward comes from.
    wrapper->ShowRewardAd([&completed] { ++completed; });
    EXPECT_TRUE(log.Contains("ShowRewardVideo : False"));
    EXPECT_EQ(AdsSdk::CallCount("ShowRewardedVideo"), 0);
    AdsSdk::Send(ads::AdsEvent::WithPlacement(ads::AdsEventKind::RewardedVideoRewarded, AdsSdk::script().reward));
    Frames(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(IronSourceAdsManagersTest, AClosedInterstitialIsLoadedAgain) {
    IronSourceAdsManagers* wrapper = Started();
    wrapper->ShowInterstitialAds();
    EXPECT_FALSE(IronSourceAdsManagers::IsInterstitialAdReady()) << "used up by the show";
    Frames(2);
    EXPECT_TRUE(IronSourceAdsManagers::IsInterstitialAdReady());
    EXPECT_EQ(AdsSdk::CallCount("ShowInterstitial"), 1);
    // One load at start-up and one after the shown interstitial closed.
    EXPECT_EQ(AdsSdk::CallCount("LoadInterstitial"), 2);
}

TEST_F(IronSourceAdsManagersTest, FailedLoadsAreTriedAgainAfterAGrowingPauseNotEveryFrame) {
    // The pause doubles after each failure, 2 s, then 4 s, then 8 s, so three loads fit into ten
    // seconds. Without refetching, the load made at start-up remains the only one.
    struct Case {
        const char* load;
        bool autoRefetch;
        int loadsInTenSeconds;
    };
    // Loads at 0 s, then 2 s and 6 s later; the next would be at 14 s.
    for (Case c : {Case{"LoadBanner", true, 3}, Case{"LoadInterstitial", true, 3}, Case{"LoadBanner", false, 1},
                   Case{"LoadInterstitial", false, 1}}) {
        SCOPED_TRACE(std::string(c.load) + (c.autoRefetch ? "" : " without refetch"));
        engine::Engine::Reset();
        ads::AdsScript script;
        script.banner.fill = false;
        script.interstitial.fill = false;
        AdsSdk::SetScript(script);
        // Making the wrapper starts the loads, but no frame has yet brought back their failures,
        // so the flag already holds for the first of them.
        IronSourceAdsManagers::Instance()->autoRefetchWhileFetchFail = c.autoRefetch;
        engine::Engine::RunSeconds(10);
        EXPECT_EQ(AdsSdk::CallCount(c.load), c.loadsInTenSeconds);
    }
}

TEST_F(IronSourceAdsManagersTest, AFilledLoadStartsTheNextPauseAfresh) {
    ads::AdsScript noFill;
    noFill.interstitial.fill = false;
    IronSourceAdsManagers* wrapper = Started(noFill);
    // By now the second load has failed too and the pause has grown to 4 s. The script is changed
    // during that pause, so the third load is the first to be filled.
    engine::Engine::RunSeconds(2.1);
    AdsSdk::SetScript({});
    engine::Engine::RunSeconds(4);
    ASSERT_TRUE(IronSourceAdsManagers::IsInterstitialAdReady()) << "the third load, 6 s in, filled";

    AdsSdk::SetScript(noFill);
    wrapper->ShowInterstitialAds();
    Frames(2);
    // Taken after two frames, when the load that follows the closed interstitial has been made and
    // has failed. The one more load expected below is therefore the retry. With the old pause
    // carried on, 2.1 s would have been too short to see it.
    int loads = AdsSdk::CallCount("LoadInterstitial");
    engine::Engine::RunSeconds(2.1);
    EXPECT_EQ(AdsSdk::CallCount("LoadInterstitial"), loads + 1) << "2 s after the failure, not 8";
}

TEST_F(IronSourceAdsManagersTest, LogLinesNameTheWrapperAndTheTimeAndReachTheExtraListener) {
    IronSourceAdsManagers* wrapper = Started();
    std::vector<std::string> heard;
    wrapper->additionLogInfo.AddListener([&heard](std::string line) { heard.push_back(line); });
    engine::LogCapture log;
    wrapper->HideBannerAd();
    // The time is that of the two frames run in Started, 2/60 s, printed as a float. Another
    // number of frames there would change this text.
    EXPECT_EQ(heard, std::vector<std::string>{"IronSourceAdsManagers.HideBannerAd: --> Time:0.033333335"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, heard[0]));

    // Switching the log off silences the extra listener as well, so the one line heard before
    // remains the only one.
    wrapper->showDebugLog = false;
    wrapper->OnApplicationPause(true);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(AdsSdk::paused()) << "the pause still reaches the SDK";
}

} // namespace
