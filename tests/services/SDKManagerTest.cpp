/*
 * Runs the service hub against a scripted ads SDK and checks how it is created, which ad source it
 * picks and how a reward gets back to the component that asked. Each run has one hub, made on
 * first use from a template, and it loads ads as it starts, so a script or a stored switch has to
 * be in place before Instance is called. Tests with case tables therefore reset the engine for
 * each case. Results of a video arrive in later frames, so the tests advance frames between a
 * request and its check. The choice of source is also tested alone, as a function that is handed
 * its random draw.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "packages/ads/AdsSdk.h"
#include "src/services/FirebaseSington.h"
#include "src/services/IronSourceAdsManagers.h"
#include "src/services/SDKManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

using ads::AdsSdk;
using parkgame::SDKManager;
using AdType = parkgame::SDKManager::InterstitialAdsType;

// Counts the two calls the hub makes on its components: a paid reward and a request to refresh. It
// does nothing else, so the counts show exactly which receivers were reached.
class HubRewardReceiver : public parkgame::SDKComponent {
    ENGINE_COMPONENT(HubRewardReceiver, parkgame::SDKComponent)
public:
    int rewards = 0;
    int refreshes = 0;

    void OnRewardAdCompleted() override { ++rewards; }
    void FreashData() override { ++refreshes; }
};

class SDKManagerTest : public testing_support::ServicesFixture {
protected:
    // The hub after the ads wrapper's first loads have come back.
    SDKManager* Started(const ads::AdsScript& script = {}) {
        // The script comes first because making the hub triggers the first loads. The two frames
        // afterwards let those loads fill or fail before a test asks for an ad.
        AdsSdk::SetScript(script);
        SDKManager* hub = SDKManager::Instance();
        Frames(2);
        return hub;
    }
    HubRewardReceiver* Receiver(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<HubRewardReceiver>();
    }
    // Counts across all game objects by exact name, since a plain Find would not reveal a
    // duplicate.
    static int ObjectsNamed(const std::string& name) {
        int count = 0;
        for (engine::GameObject* object : engine::Objects::AllGameObjects()) {
            count += object->name() == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SDKManagerTest, TheFirstUseMakesTheHubFromItsTemplateWithTheServicesItNeeds) {
    engine::LogCapture log;
    SDKManager* hub = SDKManager::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject()->name(), "SDKManager");
    EXPECT_EQ(hub->gameObject()->scene(), engine::World::kKeptScene);
    EXPECT_TRUE(hub->appInfos);
    EXPECT_TRUE(hub->publisherInfos);
    EXPECT_TRUE(parkgame::FirebaseSington::_sington);
    EXPECT_TRUE(parkgame::IronSourceAdsManagers::_instance);
    EXPECT_TRUE(engine::GameObject::Find("AppVersionAction"));
    Frames(1);
    EXPECT_TRUE(log.Contains("End VersionAction Checker"));

    // This goes around Instance and copies the template directly, as a scene holding its own hub
    // would. The copy is gone one frame later, so the handle turns false while Instance still
    // returns the first hub.
    auto later = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("SDKManager"));
    Frames(1);
    EXPECT_FALSE(later) << "a later copy destroys itself";
    EXPECT_EQ(SDKManager::Instance(), hub);
    EXPECT_EQ(ObjectsNamed("AppVersionAction"), 1) << "only the live hub makes the version check";

    // Destroying the hub does not make room for another: Instance then returns null until the
    // engine is reset. Callers that run during shutdown have to expect that null.
    engine::Object::Destroy(hub->gameObject());
    Frames(1);
    EXPECT_EQ(SDKManager::Instance(), nullptr) << "the hub is made once per run";
}

TEST_F(SDKManagerTest, TheSavedSwitchesAreOnUnlessStoredAsZero) {
    struct Case {
        const char* stored;
        bool on;
    };
    // Only a stored 0 turns a switch off. A null entry stands for a missing key, and 7 shows that
    // other numbers count as on.
    const Case cases[] = {{nullptr, true}, {"0", false}, {"1", true}, {"7", true}, {"text", true}};
    for (const char* key : {SDKManager::kBannerSwitchKey, SDKManager::kInterstitialSwitchKey}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " = " + (c.stored ? c.stored : "missing"));
            engine::Engine::Reset();
            engine::Prefs::UseMemory();
            // This stores a string under a key that is read as a number, and the unusable value
            // must leave the switch on.
            if (c.stored != nullptr && std::string(c.stored) == "text") {
                engine::Prefs::SetString(key, c.stored);
            } else if (c.stored != nullptr) {
                engine::Prefs::SetInt(key, std::stoi(c.stored));
            }
            SDKManager* hub = SDKManager::Instance();
            bool read = std::string(key) == SDKManager::kBannerSwitchKey ? hub->isAdmobBannerOpen
                                                                         : hub->isAdmobInterstitialOpen;
            EXPECT_EQ(read, c.on);
        }
    }
}

TEST_F(SDKManagerTest, AnInterstitialComesFromTheFirstReadySourceAndIsCountedEvenWithTheSwitchOff) {
    // The endings of the four counters, one for each source. The full key is the menu name, an
    // underscore and the ending, such as "splashscreen_interstitial popup times {0}", with "{0}"
    // kept literally.
    const std::vector<std::string> sources = {"interstitial popup times {0}", "house-ad page popup times {0}",
                                              "house interstitial popup times {0}",
                                              "reward interstitial popup times {0}"};
    struct Case {
        const char* name;
        bool interstitialFills;
        bool rewardedFills;
        bool switchOn;
        bool allowReward;
        const char* menu;
        const char* counted; // empty: nothing is counted
        int interstitialShows;
        int rewardedShows;
    };
    // The switch stops the showing but not the count: with it off and an interstitial ready, the
    // counter reads 1 and the SDK gets no show call. A rewarded video stands in only if no
    // interstitial is ready, the caller allows it and the switch is on.
    const Case cases[] = {
        {"the SDK interstitial first", true, true, true, true, "splashscreen", "interstitial popup times {0}", 1, 0},
        {"switch off: counted, not shown", true, true, false, true, "splashscreen", "interstitial popup times {0}", 0,
         0},
        {"a rewarded video stands in", false, true, true, true, "splashscreen", "reward interstitial popup times {0}",
         0, 1},
        {"no rewarded video with the switch off", false, true, false, true, "splashscreen", "", 0, 0},
        {"no rewarded video unless allowed", false, true, true, false, "splashscreen", "", 0, 0},
        {"nothing ready", false, false, true, true, "splashscreen", "", 0, 0},
        {"no menu name: shown, not counted", true, true, true, true, "", "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        // Stored before Started makes the hub, after the reset and the empty store, so that no
        // case sees the switch or the counts of the one before.
        engine::Prefs::SetInt(SDKManager::kInterstitialSwitchKey, c.switchOn ? 1 : 0);
        ads::AdsScript script;
        script.interstitial.fill = c.interstitialFills;
        script.rewardedVideo.fill = c.rewardedFills;
        Started(script);

        SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, c.menu, c.allowReward);
        // Every counter is read, not just the expected one, so a show counted under the wrong
        // source fails too.
        for (const std::string& source : sources) {
            EXPECT_EQ(engine::Prefs::GetInt(std::string(c.menu) + "_" + source, 0), source == c.counted ? 1 : 0)
                << source;
        }
        EXPECT_EQ(AdsSdk::CallCount("ShowInterstitial"), c.interstitialShows);
        EXPECT_EQ(AdsSdk::CallCount("ShowRewardedVideo"), c.rewardedShows);
    }
}

TEST_F(SDKManagerTest, ARewardedVideoStandingInForAnInterstitialHasNoReceiverToPay) {
    ads::AdsScript script;
    script.interstitial.fill = false;
    Started(script);
    engine::LogCapture log;
    // The reward is allowed here, but this call names no component to receive it. When the video
    // ends the hub must log that and go on without an exception.
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null Error rewardResultMessTarget"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
}

TEST_F(SDKManagerTest, ARewardedVideosResultReachesTheAskingComponentInALaterFrame) {
    struct Case {
        const char* name;
        bool receiverDestroyed;
        int rewards;
    };
    for (const Case& c : {Case{"the receiver is paid", false, 1}, Case{"a receiver gone by then", true, 0}}) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        ads::AdsScript script;
        // The video lasts one second, which leaves time to destroy the receiver while it plays.
        script.rewardedVideo.showDuration = 1;
        SDKManager* hub = Started(script);
        HubRewardReceiver* other = Receiver("Other");
        HubRewardReceiver* receiver = Receiver("Panel");
        // The handle turns false once the receiver is destroyed, whereas the raw pointer would
        // dangle. The check after the video reads the count only through this handle.
        engine::Ref<HubRewardReceiver> handle(receiver);
        engine::LogCapture log;

        hub->WatchRewardAd(other);
        // The hub remembers one receiver at a time, so this second request replaces the first and
        // Other gets nothing.
        hub->WatchRewardAd(receiver);
        EXPECT_EQ(receiver->rewards, 0) << "nothing is paid inside the call";
        Frames(2);
        EXPECT_EQ(receiver->rewards, 0) << "the video plays for a second";
        if (c.receiverDestroyed) {
            engine::Object::Destroy(receiver->gameObject());
        }
        // These 1.5 seconds carry the run past the end of the one-second video, even counted
        // without the two frames above.
        engine::Engine::RunSeconds(1.5);
        EXPECT_EQ(other->rewards, 0) << "the later request took the receiver over";
        if (handle) {
            EXPECT_EQ(handle->rewards, c.rewards);
        }
        // The error is expected exactly when the receiver is gone: a missing one must be reported,
        // and a living one must not cause the message.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Null Error rewardResultMessTarget"), c.receiverDestroyed);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
    }
}

TEST_F(SDKManagerTest, RefreshReachesEveryActiveReceiver) {
    SDKManager* hub = Started();
    HubRewardReceiver* active = Receiver("Active");
    HubRewardReceiver* inactive = Receiver("Inactive");
    HubRewardReceiver* disabled = Receiver("Disabled");
    // Two different reasons to be skipped: here the whole object is inactive, while below only the
    // component is disabled on an active object.
    inactive->gameObject()->SetActive(false);
    disabled->setEnabled(false);
    hub->FreashSDKComponents();
    EXPECT_EQ(active->refreshes, 1);
    EXPECT_EQ(inactive->refreshes, 0);
    EXPECT_EQ(disabled->refreshes, 0);
}

TEST_F(SDKManagerTest, TheSourceIsChosenAgainByWhatIsReady) {
    constexpr AdType kSdk = AdType::InterstitialAd;
    constexpr AdType kHouse = AdType::InterstitialHouseAd;
    constexpr AdType kFull = AdType::FullScreenInterstitialHouseAd;
    struct Case {
        AdType source;
        bool sdkReady;
        bool houseReady;
        bool fullScreenReady;
        AdType kept;    // for draws above 50
        AdType swapped; // for draws of 50 or less
    };
    // A ready source is kept; one that is not ready gives way to another that is. If both house
    // kinds are ready, the draw decides: a start at kHouse with a draw of 51 or more stays there,
    // while 50 or less moves to kFull. With nothing ready, the starting source comes back.
    const Case cases[] = {
        {kSdk, true, true, true, kSdk, kSdk},          {kSdk, false, true, true, kHouse, kFull},
        {kSdk, false, true, false, kHouse, kHouse},    {kSdk, false, false, true, kFull, kFull},
        {kSdk, false, false, false, kSdk, kSdk},       {kHouse, true, true, false, kHouse, kHouse},
        {kHouse, true, false, true, kFull, kFull},     {kHouse, true, false, false, kSdk, kSdk},
        {kHouse, false, false, false, kHouse, kHouse}, {kFull, false, true, true, kFull, kHouse},
        {kFull, true, true, false, kHouse, kHouse},    {kFull, true, false, true, kFull, kFull},
        {kFull, true, false, false, kSdk, kSdk},       {kFull, false, false, false, kFull, kFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.source) + " " + std::to_string(c.sdkReady) + std::to_string(c.houseReady) +
                     std::to_string(c.fullScreenReady));
        // 50 and 51 lie on either side of the limit, and 0 and 99 are the far ends.
        for (int draw : {0, 50, 51, 99}) {
            int draws = 0;
            AdType chosen = SDKManager::ChooseAdType(c.source, c.sdkReady, c.houseReady, c.fullScreenReady, [&] {
                ++draws;
                return draw;
            });
            EXPECT_EQ(chosen, draw <= 50 ? c.swapped : c.kept) << "draw " << draw;
            // A draw is taken whenever the choice lands on a house kind, even if the other kind is
            // not ready and the result cannot change. The SDK source takes none.
            bool house = c.kept == kHouse || c.kept == kFull;
            EXPECT_EQ(draws, house ? 1 : 0) << "a draw only for a house kind";
        }
    }
    // A value outside the enum comes back unchanged, even with every source ready.
    EXPECT_EQ(SDKManager::ChooseAdType(static_cast<AdType>(7), true, true, true, [] { return 0; }),
              static_cast<AdType>(7));
}

TEST_F(SDKManagerTest, WithoutAUsableTemplateTheHubIsANewObjectWhoseLinksOpenNothing) {
    for (const char* templateText : {"", "{ \"objects\": [ { \"id\": 1, "}) {
        SCOPED_TRACE(*templateText ? "a damaged template" : "no template");
        engine::Engine::Reset();
        // The root moves to the test's own folder so that the game's real template is not found.
        // It has to happen before Instance, which loads the template.
        engine::Resources::SetRoot(folder_ / "resources");
        if (*templateText) {
            WriteFile("resources/SDKManager.json", templateText);
        }
        engine::LogCapture log;
        SDKManager* hub = SDKManager::Instance();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->gameObject()->name(), "SDKManager");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no usable template \"SDKManager\""));

        // Without a template the hub has neither app nor publisher records, so each call from here
        // on must cope with their absence. None may open an address or raise an exception.
        hub->ShowGameRatePage();
        hub->ResetRateme();
        EXPECT_FALSE(hub->IsRatemeDisabled());
        EXPECT_EQ(hub->GetGameMarketUrl(), "");
        hub->GoToPublisherPage();
        hub->OpenMoreGames(false, parkgame::MoreGameDialogType::SplashMoreGameList, "more");
        hub->OpenTwitter();
        hub->OpenFacebook();
        hub->WatchRewardAd(nullptr);
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "splashscreen", true);
        Frames(2);
        EXPECT_TRUE(engine::Application::openedUrls().empty());
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "SDKManager.GoToPublisherPage: the hub has no PublisherInfos"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SDKManager.ShowGameRatePage: the hub has no AppInfos"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
    }
}

} // namespace
