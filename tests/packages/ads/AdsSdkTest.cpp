/*
 * Tests the scripted ads SDK by making calls on AdsSdk, stepping the engine frame by frame and
 * comparing the events that come back. The AdsSdkTest fixture turns events into short strings in
 * one list, so a single comparison checks their content and their order. Events are queued by the
 * SDK and reach the listeners only when an AdsEventReceiver exists and a frame runs, so a test
 * first needs a receiver and Listen, then Start, then its calls, then Frames. The AdsScriptTest
 * cases at the end check how the JSON script is read, and look at values and log lines instead of
 * events.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "packages/ads/AdsEventReceiver.h"
#include "packages/ads/AdsSdk.h"
#include "tests/support/EngineFixture.h"

namespace {

using ads::AdsEvent;
using ads::AdsEventKind;
using ads::AdsSdk;

// Every event the listeners heard, by name, with the frame it arrived in.
struct Heard {
    std::string event;
    int frame;
};

class AdsSdkTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject::Create("Receiver")->AddComponent<ads::AdsEventReceiver>();
        // A script given here counts as the test's own, so a test that calls Init without Start
        // runs on the default answers and not on the script in the data folder.
        AdsSdk::SetScript({});
        Listen();
    }

    // Starts the SDK and lets the first rewarded video load, so that tests hear only what they cause.
    void Start(ads::AdsScript script = {}) {
        // The script has to be in place before Init, because Init already begins loading the
        // rewarded video and takes its answer from the script.
        AdsSdk::SetScript(script);
        AdsSdk::Init("key", {ads::kRewardedVideoUnit, ads::kInterstitialUnit, ads::kBannerUnit});
        // With the default delay the video's Available event arrives in the next frame, so one
        // frame is enough before the list is cleared. A script that delays the rewarded video
        // would need more frames here, or Available would turn up among the test's own events.
        Frames(1);
        heard.clear();
    }

    // Stamps the frame in which the event is delivered, not the one in which it was caused, so
    // that a test can measure the distance between the two.
    void Note(std::string event) { heard.push_back({std::move(event), engine::Time::frameCount()}); }

    // Has to be called again after Engine::Reset, which drops the listeners. Calling it twice
    // without a reset would put each event in the list twice.
    void Listen() {
        ads::SdkEvents& events = AdsSdk::events();
        events.bannerLoaded.AddListener([this] { Note("BannerLoaded"); });
        // Code and description become part of the text, so one string comparison covers the
        // payload too: code 606 with "No banner today" is noted as "BannerLoadFailed 606 No banner
        // today".
        events.bannerLoadFailed.AddListener([this](ads::AdError error) {
            Note("BannerLoadFailed " + std::to_string(error.code) + " " + error.description);
        });
        events.interstitialReady.AddListener([this] { Note("InterstitialReady"); });
        events.interstitialLoadFailed.AddListener([this](ads::AdError error) {
            Note("InterstitialLoadFailed " + std::to_string(error.code) + " " + error.description);
        });
        events.interstitialOpened.AddListener([this] { Note("InterstitialOpened"); });
        events.interstitialShowSucceeded.AddListener([this] { Note("InterstitialShowSucceeded"); });
        // Show failures are noted with their code alone, unlike load failures, so expected lists
        // must leave the description out.
        events.interstitialShowFailed.AddListener(
            [this](ads::AdError error) { Note("InterstitialShowFailed " + std::to_string(error.code)); });
        events.interstitialClosed.AddListener([this] { Note("InterstitialClosed"); });
        events.rewardedVideoAvailabilityChanged.AddListener(
            [this](bool available) { Note(available ? "Available" : "Unavailable"); });
        events.rewardedVideoOpened.AddListener([this] { Note("RewardedOpened"); });
        events.rewardedVideoStarted.AddListener([this] { Note("RewardedStarted"); });
        events.rewardedVideoEnded.AddListener([this] { Note("RewardedEnded"); });
        // Placement, reward name and amount are joined by spaces: {"Garage", "Gold", 25} is noted
        // as "Rewarded Garage Gold 25".
        events.rewardedVideoRewarded.AddListener([this](ads::Placement placement) {
            Note("Rewarded " + placement.placementName + " " + placement.rewardName + " " +
                 std::to_string(placement.rewardAmount));
        });
        events.rewardedVideoClosed.AddListener([this] { Note("RewardedClosed"); });
        events.rewardedVideoShowFailed.AddListener(
            [this](ads::AdError error) { Note("RewardedShowFailed " + std::to_string(error.code)); });
        events.bannerClicked.AddListener([this] { Note("BannerClicked"); });
    }

    // Leaves the frame numbers out, so that a test can compare order and content without fixing
    // the exact frame of each event.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Heard& each : heard) {
            names.push_back(each.event);
        }
        return names;
    }

    // Kept in order of delivery. Start empties it, and a test clears it again between its steps so
    // that each expected list holds only the latest step.
    std::vector<Heard> heard;
};

TEST_F(AdsSdkTest, EventsArriveInALaterFrameOnceTheirDelayHasPassed) {
    struct Case {
        double delay;
        // The delay times 60, but at least 1: 0.1 s gives 6 frames and 0.5 s gives 30.
        int framesAfterTheCall;
    };
    // Frames are 1/60 s; a delay of 0 still waits for the next frame.
    for (Case c : {Case{0, 1}, Case{0.1, 6}, Case{0.5, 30}}) {
        SCOPED_TRACE(c.delay);
        // Each case begins with a new engine. The reset also removes the receiver and the
        // listeners that SetUp made, so both are made again before Start.
        engine::Engine::Reset();
        engine::GameObject::Create("Receiver")->AddComponent<ads::AdsEventReceiver>();
        heard.clear();
        Listen();
        ads::AdsScript script;
        script.interstitial.delay = c.delay;
        Start(script);
        // Puts some frames between Init and the call, so that a delay counted from Init instead of
        // from the call would deliver too early and fail.
        Frames(3);
        int asked = engine::Time::frameCount();
        AdsSdk::LoadInterstitial();
        EXPECT_FALSE(AdsSdk::IsInterstitialReady());
        // Stops one frame short of the expected one. For a delay of 0 this runs no frame at all,
        // which checks that the event is not sent from within the call itself.
        Frames(c.framesAfterTheCall - 1);
        EXPECT_EQ(Names(), std::vector<std::string>{}) << "not before its frame";
        Frames(1);
        // An assertion and not an expectation, because the next line reads heard[0] and must not
        // run on an empty list.
        ASSERT_EQ(Names(), std::vector<std::string>{"InterstitialReady"});
        EXPECT_EQ(heard[0].frame, asked + c.framesAfterTheCall);
        EXPECT_TRUE(AdsSdk::IsInterstitialReady());
    }
}

TEST_F(AdsSdkTest, EventsWaitForAReceiverInsteadOfBeingLost) {
    // Takes away the receiver made in SetUp. Only the listeners are put back, so events are sent
    // with somebody to hear them but nobody to deliver them.
    engine::Engine::Reset();
    Listen();
    Start();
    AdsSdk::Send(AdsEvent::Of(AdsEventKind::BannerClicked));
    Frames(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(AdsSdk::pendingEventCount(), 2u) << "the rewarded video's load and the click";
    engine::GameObject::Create("Receiver")->AddComponent<ads::AdsEventReceiver>();
    // Both events are long due by now, so they come out as soon as there is a receiver, in the
    // order in which they were sent.
    Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Available", "BannerClicked"}));
}

TEST_F(AdsSdkTest, HideAndDisplayAlsoApplyToABannerStillLoading) {
    ads::AdsScript script;
    // Half a second is 30 frames, which leaves time to hide the banner while it loads. The waits
    // of 0.6 s below run safely past the end of the load.
    script.banner.delay = 0.5;
    Start(script);
    AdsSdk::LoadBanner(ads::BannerSize::Banner(), ads::BannerPosition::Bottom);
    AdsSdk::HideBanner();
    engine::Engine::RunSeconds(0.6);
    EXPECT_TRUE(AdsSdk::banner().loaded);
    EXPECT_FALSE(AdsSdk::banner().showing()) << "hidden while it loaded";
    AdsSdk::DisplayBanner();
    EXPECT_TRUE(AdsSdk::banner().showing());
    EXPECT_EQ(AdsSdk::banner().position, ads::BannerPosition::Bottom);

    // Loads over a banner that is already there. The hide and the display both fall within the new
    // load, and the later of the two decides whether the banner shows.
    AdsSdk::LoadBanner(ads::BannerSize::Smart(), ads::BannerPosition::Top);
    AdsSdk::HideBanner();
    AdsSdk::DisplayBanner();
    engine::Engine::RunSeconds(0.6);
    EXPECT_TRUE(AdsSdk::banner().showing()) << "displayed again while it loaded";
    EXPECT_EQ(AdsSdk::banner().size, ads::BannerSize::Smart());
}

TEST_F(AdsSdkTest, ABannerReplacedOrDestroyedWhileLoadingNeverReportsItsLoad) {
    ads::AdsScript script;
    script.banner.delay = 0.5;
    Start(script);
    AdsSdk::LoadBanner(ads::BannerSize::Banner(), ads::BannerPosition::Top);
    Frames(10);
    AdsSdk::LoadBanner(ads::BannerSize::Banner(), ads::BannerPosition::Bottom);
    // The first load would end 30 frames after its call and the second, made 10 frames later, 40
    // frames after it. The 60 frames run here cover both, so a report left over from the first
    // would appear as a second BannerLoaded.
    engine::Engine::RunSeconds(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"BannerLoaded"}) << "only the newer load";

    heard.clear();
    AdsSdk::LoadBanner(ads::BannerSize::Banner(), ads::BannerPosition::Top);
    AdsSdk::DestroyBanner();
    // Waits past the 0.5 s of the load, since an empty list proves nothing before the event would
    // have been due.
    engine::Engine::RunSeconds(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(AdsSdk::banner().exists);
}

TEST_F(AdsSdkTest, AShownInterstitialIsUsedUpUntilTheNextLoad) {
    Start();
    AdsSdk::LoadInterstitial();
    AdsSdk::LoadInterstitial();
    Frames(2);
    // The first two loads overlap, and this third one finds an ad already waiting. None of the
    // extra calls may add a second InterstitialReady.
    AdsSdk::LoadInterstitial();
    Frames(2);
    EXPECT_EQ(Names(), std::vector<std::string>{"InterstitialReady"}) << "a load under way or a waiting ad is kept";

    heard.clear();
    AdsSdk::ShowInterstitial();
    EXPECT_FALSE(AdsSdk::IsInterstitialReady());
    // The first show has taken the ad at once, before any frame ran, so this call has nothing to
    // show. It still answers with an event, which is queued behind the three events of the first
    // show.
    AdsSdk::ShowInterstitial();
    Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"InterstitialOpened", "InterstitialShowSucceeded",
                                                 "InterstitialClosed", "InterstitialShowFailed 1002"}));
    heard.clear();
    AdsSdk::LoadInterstitial();
    Frames(1);
    EXPECT_TRUE(AdsSdk::IsInterstitialReady());
}

TEST_F(AdsSdkTest, ARewardedVideoGivesTheScriptedRewardAndLoadsAgainAfterClosing) {
    ads::AdsScript script;
    script.reward = {"Garage", "Gold", 25};
    // Keeps the opening events a second apart from the closing ones, so that the test can look at
    // the list between them. With a duration of 0 the whole show would run through at once.
    script.rewardedVideo.showDuration = 1;
    Start(script);
    EXPECT_TRUE(AdsSdk::IsRewardedVideoAvailable()) << "loaded by itself at start";
    AdsSdk::ShowRewardedVideo();
    EXPECT_FALSE(AdsSdk::IsRewardedVideoAvailable());
    Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Unavailable", "RewardedOpened", "RewardedStarted"}));
    // Runs past the one second of the show. Nobody asks for another video, so the last Available
    // comes from the load that follows the closing by itself.
    engine::Engine::RunSeconds(1.1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Unavailable", "RewardedOpened", "RewardedStarted", "RewardedEnded",
                                                 "Rewarded Garage Gold 25", "RewardedClosed", "Available"}));
    EXPECT_TRUE(AdsSdk::IsRewardedVideoAvailable());
}

TEST_F(AdsSdkTest, TheScriptDecidesFillAndFailures) {
    ads::AdsScript script;
    script.banner.fill = false;
    script.banner.loadFailure = {606, "No banner today"};
    // Only the fill is switched off and the failure is left at its default, which is why the list
    // below expects 1001 and "No fill" here but the scripted text for the banner.
    script.interstitial.fill = false;
    // The video still loads, because its fill is untouched, and fails only when shown. The show
    // uses it up first, so Unavailable comes before the failure.
    script.rewardedVideo.showFailure = ads::AdError{520, "Player closed"};
    Start(script);
    AdsSdk::LoadBanner(ads::BannerSize::Banner(), ads::BannerPosition::Top);
    AdsSdk::LoadInterstitial();
    AdsSdk::ShowRewardedVideo();
    Frames(1);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"BannerLoadFailed 606 No banner today", "InterstitialLoadFailed 1001 No fill",
                                        "Unavailable", "RewardedShowFailed 520"}));
    EXPECT_FALSE(AdsSdk::banner().exists);
}

TEST_F(AdsSdkTest, NothingLoadsBeforeTheSdkIsStartedWithAnAppKey) {
    engine::LogCapture log;
    AdsSdk::Init("", {ads::kInterstitialUnit, ads::kBannerUnit});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without an app key"));
    EXPECT_FALSE(AdsSdk::initialized());
    // After the refused Init a load is still answered, with a failure event in the next frame, so
    // that a game waiting for its answer is not left hanging.
    AdsSdk::LoadInterstitial();
    AdsSdk::LoadBanner(ads::BannerSize::Banner(), ads::BannerPosition::Top);
    Frames(1);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"InterstitialLoadFailed 1003 The SDK was not initialised for this ad unit",
                                        "BannerLoadFailed 1003 The SDK was not initialised for this ad unit"}));
}

TEST_F(AdsSdkTest, EveryCallIsLogged) {
    Start();
    AdsSdk::LoadBanner(ads::BannerSize::Smart(), ads::BannerPosition::Bottom);
    AdsSdk::HideBanner();
    AdsSdk::OnApplicationPause(true);
    std::vector<std::string> calls;
    for (const ads::AdsCall& call : AdsSdk::calls()) {
        calls.push_back(call.operation + "(" + call.arguments + ")");
    }
    // Init comes first because Start made that call, with its ad units joined by commas. SetScript
    // leaves no entry, and flags are written as True with a capital.
    EXPECT_EQ(calls, (std::vector<std::string>{"Init(rewardedvideo, interstitial, banner)", "LoadBanner(Smart, Bottom)",
                                               "HideBanner()", "OnApplicationPause(True)"}));
    EXPECT_TRUE(AdsSdk::paused());
}

// Adds no receiver and no listeners, because these tests check parsed values and log lines and
// never wait for an event.
class AdsScriptTest : public testing_support::EngineFixture {};

// A bad value costs only its own member: it is logged as an error under its path, starting with
// the name passed to Parse, and the default stays. An unknown member such as "colour" gives just a
// warning.
TEST_F(AdsScriptTest, ReadsEveryMemberAndKeepsDefaultsForBadOnes) {
    engine::LogCapture log;
    auto script = ads::AdsScript::Parse(R"({
        "banner": { "fill": false, "delay": -1, "loadFailure": { "code": 606, "description": "none" } },
        "interstitial": { "delay": 0.25, "showDuration": 3, "showFailure": { "code": 7, "description": "x" }, "colour": 1 },
        "rewardedVideo": { "fill": "yes", "placement": "Shop", "reward": { "name": "Gold", "amount": 5 } } })",
                                        "test");
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->banner.fill);
    EXPECT_EQ(script->banner.delay, 0) << "a negative delay is refused";
    EXPECT_EQ(script->banner.loadFailure, (ads::AdError{606, "none"}));
    EXPECT_EQ(script->interstitial.delay, 0.25);
    EXPECT_EQ(script->interstitial.showDuration, 3);
    EXPECT_EQ(script->interstitial.showFailure, (ads::AdError{7, "x"}));
    EXPECT_TRUE(script->rewardedVideo.fill) << "not a flag";
    // One Placement is put together from two JSON members, the name from "placement" and the
    // reward's name and amount from "reward".
    EXPECT_EQ(script->reward, (ads::Placement{"Shop", "Gold", 5}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.banner.delay"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.rewardedVideo.fill"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "test.interstitial.colour"));
}

TEST_F(AdsScriptTest, ADamagedFileIsReportedAndTheScriptStaysAsItWas) {
    ads::AdsScript before;
    // Differs from the default, which is true, so a failed load that put the defaults back would
    // be noticed.
    before.banner.fill = false;
    AdsSdk::SetScript(before);
    WriteFile("damaged.json", "{ \"banner\": ");
    engine::LogCapture log;
    EXPECT_FALSE(AdsSdk::LoadScript(folder_ / "damaged.json"));
    EXPECT_FALSE(AdsSdk::LoadScript(folder_ / "missing.json"));
    EXPECT_FALSE(AdsSdk::script().banner.fill);
    // One log line for the damaged file and one for the missing file.
    EXPECT_EQ(log.Count("Ads"), 2u);
}

TEST_F(AdsScriptTest, DeepOrLongValuesAreReportedBriefly) {
    engine::LogCapture log;
    EXPECT_FALSE(ads::AdsScript::Parse(R"({"banner": )" + std::string(100000, '[') + "}", "deep"));
    // 1e400 is beyond the range of a double, which ends near 1.8e308, so the whole text is refused
    // and not just this member.
    EXPECT_FALSE(ads::AdsScript::Parse(R"({"banner": {"delay": 1e400}})", "huge"));
    // Here the delay is merely of the wrong type, so parsing succeeds and the default stays. The
    // value is 50000 characters long to show that the message does not repeat it in full.
    EXPECT_TRUE(ads::AdsScript::Parse(R"({"banner": {"delay": [")" + std::string(50000, 'x') + R"("]}})", "long"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nest more than"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ads script huge is no JSON object"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "long.banner.delay should be"));
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_LT(line.text.size(), 400u);
    }
}

TEST_F(AdsScriptTest, TheDataFolderScriptIsReadAtStartUnlessATestGaveOne) {
    // Checks that the script in the source tree can be read at all. The reset after it drops that
    // script again, so that Init below has to look for one itself.
    EXPECT_TRUE(AdsSdk::LoadScript(std::string(PARK_SOURCE_DIR) + "/data/" + ads::AdsScript::kDataFile));
    engine::Engine::Reset();

    engine::ApplicationSettings saved = engine::Application::settings();
    engine::Application::Configure(
        engine::ApplicationSettings::ForFolders(folder_.string(), (folder_ / "state").string()));
    WriteFile(ads::AdsScript::kDataFile, R"({ "interstitial": { "fill": false, "delay": 2 } })");
    AdsSdk::Init("key", {ads::kInterstitialUnit});
    // Put back straight after Init, before any check, so that nothing later runs with this test's
    // folder as its data folder.
    engine::Application::Configure(saved);
    EXPECT_FALSE(AdsSdk::script().interstitial.fill);
    EXPECT_EQ(AdsSdk::script().interstitial.delay, 2);
}

} // namespace
