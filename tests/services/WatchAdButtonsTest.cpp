/*
 * Exercises the components that offer a reward for watching a video: the button with a limited
 * number of rewards and a timed wait, the two-state button, the schedule that decides when an item
 * is shown, and the pulse effect. The calendar is fixed by the tests, so minutes and dates pass by
 * setting a new time, while short gaps pass by running frames at 60 a second. The wait is kept in
 * the preferences under the button's keyword, which is how it outlives a restart and reaches other
 * buttons of the same keyword. Completions are mostly reported directly, and separate tests go the
 * whole way through the hub and the ads SDK.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Calendar.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Parse.h"
#include "engine/time/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdsSdk.h"
#include "src/services/PlentaItemShowCtrl.h"
#include "src/services/SDKManager.h"
#include "src/services/WatchAdButtonWithTwoStates.h"
#include "src/services/WatchAdGetReward.h"
#include "src/services/WatchAdGetRewardButtonEffect.h"
#include "tests/services/ServicesFixture.h"

namespace parkgame::testing {
namespace {

// 2026-06-01 12:00:00 UTC.
constexpr std::int64_t kStart = 1780315200000;
constexpr std::int64_t kMinute = 60000;

// The pointers do not own their objects, and watch stays null if the button was made without a
// watch button.
struct RewardButton {
    WatchAdGetReward* reward;
    engine::GameObject* watch;
    engine::GameObject* wait;
    engine::GameObject* none;
    engine::Text* text;
    int rewards = 0;
};

class WatchAdTest : public testing_support::ServicesFixture {
protected:
    // The clock is fixed before a test makes the hub or a button, so nothing reads the real time.
    void SetUp() override {
        ServicesFixture::SetUp();
        FixClock(kStart);
    }
    // The hub, with its first rewarded video loaded or refused.
    void StartHub(bool videos = true) {
        ads::AdsScript script;
        script.rewardedVideo.fill = videos;
        // The script must be set before the hub is made, because the first load starts with it.
        // With videos off that load is refused, and the buttons find no ad.
        ads::AdsSdk::SetScript(script);
        SDKManager::Instance();
        Frames(2);
    }
    static void FixClock(std::int64_t milliseconds, int offsetMinutes = 0) {
        engine::Calendar::SetFixedTime(milliseconds, offsetMinutes);
    }

    // A reward button with its three buttons and text, started.
    RewardButton Make(const std::string& keyWord, bool withWatchButton = true) {
        auto root = engine::GameObject::Create("Reward " + keyWord);
        RewardButton made{};
        made.reward = root->AddComponent<WatchAdGetReward>();
        made.reward->keyWord = keyWord;
        made.reward->analyticsKeyWord = keyWord;
        auto button = [&root](const char* name) {
            auto object = engine::GameObject::Create(name);
            object->transform()->SetParent(root->transform());
            return object->AddComponent<engine::Button>();
        };
        if (withWatchButton) {
            made.reward->watchAdButton = button("Watch");
            made.watch = made.reward->watchAdButton->gameObject();
        }
        made.reward->waitAdButton = button("Wait");
        made.reward->noAdButton = button("None");
        made.wait = made.reward->waitAdButton->gameObject();
        made.none = made.reward->noAdButton->gameObject();
        made.text = root->AddComponent<engine::Text>();
        made.reward->text = made.text;
        // The component starts in this frame, so its keyword, buttons and text are set beforehand.
        // The keyword matters most, since the stored wait is looked up under it.
        Frames(1);
        return made;
    }
    // A two-state button counting its rewards and its clicks without a video.
    static WatchAdButtonWithTwoStates* MakeTwoStates(int& rewards, int& none) {
        auto* button = engine::GameObject::Create("Skip")->AddComponent<WatchAdButtonWithTwoStates>();
        button->availableObject = engine::GameObject::Create("Available");
        button->noAvailableObject = engine::GameObject::Create("None");
        // The listeners hold references to the caller's counters, which must live as long as the
        // button can raise its events.
        button->OnReward.AddListener([&rewards] { ++rewards; });
        button->onNoAvailable.AddListener([&none] { ++none; });
        return button;
    }
    // The listener keeps a reference to this very struct. A copy would not see the count, and the
    // struct must outlive any later completion.
    void Listen(RewardButton& button) {
        button.reward->OnReward.AddListener([&button] { ++button.rewards; });
    }
    // A completion, then enough frames that the next one is not a double.
    void Complete(RewardButton& button) {
        button.reward->OnRewardAdCompleted();
        // 40 frames are about 0.67 seconds, beyond the half second in which a second completion is
        // not paid.
        Frames(40);
    }
};

TEST_F(WatchAdTest, ThreeRewardsStartAWaitThatARestartKeepsAndTheClockEnds) {
    StartHub();
    RewardButton button = Make("coins");
    Listen(button);
    EXPECT_TRUE(button.watch->activeSelf());
    EXPECT_FALSE(button.wait->activeSelf());

    Complete(button);
    Complete(button);
    EXPECT_EQ(engine::Prefs::GetInt("coinsCanWatchTimes"), 2);
    EXPECT_FALSE(button.reward->wait);
    Complete(button);
    EXPECT_EQ(button.rewards, 3);
    EXPECT_TRUE(button.reward->wait);
    // The default of 1 makes a missing key fail here, so the 0 must really have been stored. The
    // number of rewards goes back to 0 for the round after the wait.
    EXPECT_EQ(engine::Prefs::GetInt("coinsCanWatch", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("coinsCanWatchTimes"), 0);
    EXPECT_FALSE(button.watch->activeSelf());
    EXPECT_TRUE(button.wait->activeSelf());
    EXPECT_EQ(button.text->text(), "10");

    engine::Engine::Reset();
    FixClock(kStart + 6 * kMinute);
    StartHub();
    RewardButton restarted = Make("coins");
    EXPECT_TRUE(restarted.reward->wait) << "the wait survives a restart";
    EXPECT_TRUE(restarted.wait->activeSelf());
    EXPECT_EQ(restarted.text->text(), "5");

    FixClock(kStart + 11 * kMinute);
    Frames(1);
    EXPECT_FALSE(restarted.reward->wait);
    EXPECT_EQ(engine::Prefs::GetInt("coinsCanWatch"), 1);
    EXPECT_FALSE(restarted.wait->activeSelf());
}

TEST_F(WatchAdTest, MinutesLeftRoundUp) {
    // 599.9 seconds are just under ten minutes and still read "10", while exactly 540 read "9".
    // Because of the rounding, "0" appears only when no time is left.
    const std::vector<std::pair<double, std::string>> cases{{600, "10"}, {599.9, "10"}, {540, "9"}, {539.9, "9"},
                                                            {60, "1"},   {0.1, "1"},    {0, "0"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(WatchAdGetReward::MinutesLeftText(seconds), text) << seconds;
    }
}

// One clock reading against one stored end. An expectedEnd of 0 means that a full new wait of 600
// seconds from the set time is expected; it is not looked at when the wait is over.
struct ClockCase {
    const char* name;
    std::int64_t setTo;
    const char* storedEnd;
    bool stillWaiting;
    double expectedEnd;
};

class WatchAdClockTest : public WatchAdTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(WatchAdClockTest, AClockSetBackOrAnUnreadableEndNeverEndsTheWaitEarly) {
    const ClockCase& row = GetParam();
    StartHub();
    // The stored wait is written before the button is made, as if left by an earlier run. A 0
    // under "CanWatch" means waiting, and "LastReTime" holds the end in seconds as text.
    engine::Prefs::SetInt("kwCanWatch", 0);
    engine::Prefs::SetString("kwLastReTime", row.storedEnd);
    FixClock(row.setTo);
    RewardButton button = Make("kw");
    const double now = static_cast<double>(row.setTo) / 1000;
    EXPECT_EQ(button.reward->wait, row.stillWaiting);
    if (row.stillWaiting) {
        // Four minutes in, the stored end is kept. With the clock an hour back that end would be
        // 70 minutes away, more than a whole wait, so a new one of ten minutes starts from the
        // changed clock. Text that gives no usable number is handled the same way.
        EXPECT_NEAR(button.reward->lastTime, row.expectedEnd > 0 ? row.expectedEnd : now + 600, 0.1);
        double stored = 0;
        ASSERT_TRUE(engine::text::TryParseDouble(engine::Prefs::GetString("kwLastReTime"), stored));
        EXPECT_DOUBLE_EQ(stored, button.reward->lastTime) << "the new end is stored";
    }
}

// The wait ran from kStart to kStart + 10 minutes.
const std::string kEnd = std::to_string(kStart / 1000 + 600);
// The rows hold bare pointers into kEnd, which is why it lives at namespace scope and not in a
// temporary.
INSTANTIATE_TEST_SUITE_P(Clocks, WatchAdClockTest,
                         ::testing::Values(ClockCase{"middle", kStart + 4 * kMinute, kEnd.c_str(), true,
                                                     kStart / 1000.0 + 600},
                                           ClockCase{"back an hour", kStart - 60 * kMinute, kEnd.c_str(), true, 0},
                                           ClockCase{"back a day", kStart - 24 * 60 * kMinute, kEnd.c_str(), true, 0},
                                           ClockCase{"after the end", kStart + 11 * kMinute, kEnd.c_str(), false, 0},
                                           ClockCase{"damaged", kStart, "ten past", true, 0},
                                           ClockCase{"not a number", kStart, "NaN", true, 0}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept spaces in parameter names, so "back an
                             // hour" becomes "backanhour". The names must still differ once the
                             // spaces are gone.
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(WatchAdTest, AWaitAcrossTheYearTurnEndsOnTime) {
    StartHub();
    // 2026-12-31 23:58 UTC, seen from a clock an hour ahead (the new year already).
    const std::int64_t lateDecember = 1798761480000;
    FixClock(lateDecember, 60);
    RewardButton button = Make("year");
    // One reward is enough to start the wait here. It runs from 23:58 to 00:08 UTC, so the year
    // changes in the middle of it, and an end computed from the day of the year would go wrong.
    button.reward->watchTimes = 1;
    Complete(button);
    ASSERT_TRUE(button.reward->wait);
    FixClock(lateDecember + 9 * kMinute, 60);
    Frames(1);
    EXPECT_TRUE(button.reward->wait);
    EXPECT_EQ(button.text->text(), "1");
    // One second past the ten minutes leaves room for the frame that ran before the completion.
    FixClock(lateDecember + 10 * kMinute + 1000, 60);
    Frames(1);
    EXPECT_FALSE(button.reward->wait);
}

TEST_F(WatchAdTest, ACompletionWithinHalfASecondPaysOnceButIsCounted) {
    StartHub();
    RewardButton button = Make("double");
    Listen(button);
    button.reward->OnRewardAdCompleted();
    Frames(12);
    button.reward->OnRewardAdCompleted();
    EXPECT_EQ(button.rewards, 1) << "0.2 s apart";
    EXPECT_EQ(engine::Prefs::GetInt("doubleCanWatchTimes"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("double success times {0}"), 2);
    // The window counts from the paid completion: this third one comes 0.6 seconds after the first
    // but only 0.4 after the second, so the unpaid one did not extend it.
    Frames(24);
    button.reward->OnRewardAdCompleted();
    EXPECT_EQ(button.rewards, 2) << "0.6 s after the first";
}

TEST_F(WatchAdTest, ButtonsOfOneKeywordShareTheWaitAtOnce) {
    StartHub();
    RewardButton first = Make("shared");
    RewardButton second = Make("shared");
    // Only the first button gets the lower limit and the completion. The second can learn of the
    // wait only through the keyword they share, and it does so within one frame.
    first.reward->watchTimes = 1;
    first.reward->OnRewardAdCompleted();
    Frames(1);
    EXPECT_TRUE(second.reward->wait);
    EXPECT_TRUE(second.wait->activeSelf());
    EXPECT_FALSE(second.watch->activeSelf());
}

TEST_F(WatchAdTest, AMissingWatchButtonIsSkippedAndNoVideoShowsTheNoAdButton) {
    StartHub(false);
    engine::LogCapture log;
    RewardButton button = Make("bare", false);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
    EXPECT_TRUE(button.none->activeSelf());
    EXPECT_FALSE(button.wait->activeSelf());
}

TEST_F(WatchAdTest, TheVideoPaysThroughTheHub) {
    StartHub();
    RewardButton button = Make("hub");
    Listen(button);
    // The tap is counted and the hub is asked for a video with this component as its receiver. The
    // reward comes back some frames later, not inside the call.
    button.reward->OnWatchVideo();
    Frames(3);
    EXPECT_EQ(button.rewards, 1);
    EXPECT_EQ(engine::Prefs::GetInt("hub tap times {0}"), 1);
}

TEST_F(WatchAdTest, TwoStateButtonFollowsTheVideoAndSaysWhenThereIsNone) {
    StartHub();
    int rewards = 0;
    int none = 0;
    WatchAdButtonWithTwoStates* button = MakeTwoStates(rewards, none);
    Frames(1);
    EXPECT_TRUE(button->adStateFlag);
    EXPECT_TRUE(button->availableObject->activeSelf());
    EXPECT_FALSE(button->noAvailableObject->activeSelf());
    button->OnClickWatchVideo();
    Frames(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(WatchAdTest, TwoStateButtonWithoutVideoRaisesItsNoVideoEvent) {
    StartHub(false);
    int rewards = 0;
    int none = 0;
    WatchAdButtonWithTwoStates* button = MakeTwoStates(rewards, none);
    // Fields set in code come after the creation-time state: show it afresh, as a scene-made button has.
    button->CheckAdState(true);
    EXPECT_FALSE(button->adStateFlag);
    EXPECT_FALSE(button->availableObject->activeSelf());
    EXPECT_TRUE(button->noAvailableObject->activeSelf());
    // No frames run between the click and the check, so the event for a missing video is raised
    // inside the call.
    button->OnClickWatchVideo();
    EXPECT_EQ(none, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(WatchAdTest, TheScheduleHidesAsManyCreationsAsItsEntryThenShowsOnce) {
    auto object = engine::GameObject::Create("Plenta");
    auto* schedule = object->AddComponent<PlentaItemShowCtrl>();
    // Two creations are hidden and the third is shown, then five are hidden and the next is shown.
    // The last entry then repeats, which gives 3 + 6 + 6 = 15 creations.
    schedule->showCount = {2, 5};
    std::string shown;
    for (int creation = 0; creation < 15; ++creation) {
        shown += schedule->DrawShow(0.5f) ? 'S' : '.';
    }
    EXPECT_EQ(shown, "..S.....S.....S");

    // A draw of 0.5 loses against a chance of 0.3. The creation is then hidden without moving the
    // schedule on.
    schedule->showChangce = 0.3f;
    const int count = engine::Prefs::GetInt("AdTimse");
    EXPECT_FALSE(schedule->DrawShow(0.5f));
    EXPECT_EQ(engine::Prefs::GetInt("AdTimse"), count) << "a lost draw does not count";

    schedule->showChangce = 1;
    // Position 7 lies beyond the two entries, so the last one, 5, applies; five hidden creations
    // are already counted, and this one is shown. The stored position is not corrected.
    engine::Prefs::SetInt("AdIndex", 7);
    engine::Prefs::SetInt("AdTimse", 5);
    EXPECT_TRUE(schedule->DrawShow(0)) << "a position past the schedule takes its last entry";
    EXPECT_EQ(engine::Prefs::GetInt("AdIndex"), 7);
}

TEST_F(WatchAdTest, ThePulseRunsBetweenOneAndItsDepthAndAPressEnlargesIt) {
    auto object = engine::GameObject::Create("Pulse");
    auto* effect = object->AddComponent<WatchAdGetRewardButtonEffect>();
    // Both start outside the range of the pulse, so the first frame replaces them and a pulse that
    // never moves cannot pass.
    float highest = 0;
    float lowest = 2;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        highest = std::max(highest, effect->nowValue);
        lowest = std::min(lowest, effect->nowValue);
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_NEAR(lowest, 1.0f, 0.01f);
    EXPECT_NEAR(object->transform()->localScale().x, effect->nowValue, 0.02f) << "the scale follows the pulse";

    // With the animation off, nowValue stands still, so the pressed size can be compared with
    // exactly 1.1 times that value after 30 frames.
    effect->IsAnimate = false;
    engine::PointerEventData press;
    effect->OnPointerDown(press);
    Frames(30);
    EXPECT_NEAR(object->transform()->localScale().x, effect->nowValue * 1.1f, 0.001f);
    effect->clickEffect = false;
    effect->OnPointerUp(press);
    EXPECT_EQ(effect->clickDir, 1) << "without the click effect a release changes nothing";
}

} // namespace
} // namespace parkgame::testing
