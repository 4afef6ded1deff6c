/*
 * Tests how analytics event names are built, counted and sent, and how events raised in the first
 * seconds are held back. The tests raise events through AnalyticsEvent and read what reached the
 * analytics package through SentEvents or Analytics::events, with the counters taken from Prefs.
 * The first fixture moves the clock on before a test starts, so a result can be checked right
 * after the call. The second leaves the clock alone, so that the delay itself can be measured.
 * Tests that loop over a table of cases clear the recorded events for each one.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "packages/analytics/Analytics.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/FirebaseSington.h"
#include "tests/services/ServicesFixture.h"

namespace {

using parkgame::AnalyticsEvent;

// Past the first seconds, so that events go out at once.
class AnalyticsEventTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::Engine::RunSeconds(AnalyticsEvent::kSafeStartSeconds);
    }
};

TEST_F(AnalyticsEventTest, CountedEventsSendTheCountInTheirNameAndKeepItUnderTheNameAsGiven) {
    struct Case {
        std::function<void()> raise;
        int times;
        std::string sent;
        std::string key;
    };
    // The count replaces {0} in the name or, where there is no {0}, is added after an underscore:
    // "PlayLevell12" raised once is sent as PlayLevell12_1. Blanks become underscores in the sent
    // name, and a name that begins with a digit gets Event_ in front. The key keeps blanks and
    // placeholder as given; two arguments are joined by one underscore to make it.
    const Case cases[] = {
        {[] { AnalyticsEvent::LogEventCount("exit page exit tap times {0}"); }, 3, "exit_page_exit_tap_times_3",
         "exit page exit tap times {0}"},
        {[] { AnalyticsEvent::LogEventCount("PlayLevell12"); }, 1, "PlayLevell12_1", "PlayLevell12"},
        {[] { AnalyticsEvent::LogEventCount("splashscreen", "house interstitial popup times {0}"); }, 2,
         "splashscreen_house_interstitial_popup_times_2", "splashscreen_house interstitial popup times {0}"},
        {[] { AnalyticsEvent::LogEventCount("9 lives"); }, 1, "Event_9_lives_1", "9 lives"},
        // Only the placeholder is replaced: other braces in a configured name go out as they are.
        {[] { AnalyticsEvent::LogEventCount("rating {1} {x} ok tap times {0}"); }, 1, "rating_{1}_{x}_ok_tap_times_1",
         "rating {1} {x} ok tap times {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Prefs::UseMemory();
        // Without this the size check below would also count the events of earlier cases.
        analytics::Analytics::Reset();
        engine::LogCapture log;
        for (int i = 0; i < c.times; ++i) {
            c.raise();
        }
        // The number in the name grows with each call, so only the last event is compared: three
        // calls end with the name that carries 3.
        ASSERT_EQ(SentEvents().size(), static_cast<std::size_t>(c.times));
        EXPECT_EQ(SentEvents().back(), c.sent);
        // The fallback of -1 tells a counter that was never stored from one that holds a count.
        EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), c.times);
        EXPECT_FALSE(log.Contains("{1}")) << "no formatting complaint about the other braces";
    }
}

TEST_F(AnalyticsEventTest, CountsWithoutAKeyOrAMenuNameSendAndStoreNothing) {
    AnalyticsEvent::LogEventCount("");
    AnalyticsEvent::LogEventCount("", "interstitial popup times {0}");
    EXPECT_TRUE(SentEvents().empty());
    // The key that an empty first part would give if it were joined like any other: nothing, an
    // underscore, then the second part.
    EXPECT_FALSE(engine::Prefs::HasKey("_interstitial popup times {0}"));
    EXPECT_FALSE(engine::Prefs::HasKey(""));
}

TEST_F(AnalyticsEventTest, TheSplashAndTheHubCountTheHouseAdPageApartButSendOneName) {
    // The single argument has a blank after "splashscreen", while the two arguments are joined by
    // an underscore, so there are two keys. Cleaned up, both names read the same. Each counter
    // stands at 1; with a shared one the second event would have ended in 2.
    AnalyticsEvent::LogEventCount("splashscreen house-ad page popup times {0}");
    AnalyticsEvent::LogEventCount("splashscreen", "house-ad page popup times {0}");
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"splashscreen_house-ad_page_popup_times_1",
                                                      "splashscreen_house-ad_page_popup_times_1"}));
}

TEST_F(AnalyticsEventTest, ACounterHoldingAnotherKindIsReportedAndCountsAgain) {
    // Text under the counter's key cannot be read as a count. Counting starts over, so the call
    // returns 1, and the error goes to the log instead of to the caller.
    engine::Prefs::SetString("exit page close tap times {0}", "many");
    engine::LogCapture log;
    EXPECT_EQ(AnalyticsEvent::AddAndGetCountValue("exit page close tap times {0}"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds no whole number"));
}

TEST_F(AnalyticsEventTest, WordsJoinWithSingleBlanksAndNamesAreCleanedUp) {
    EXPECT_EQ(AnalyticsEvent::InfoBuilder({"Unlock", "Car", "", "ByCoins", "Clicked"}), "Unlock Car ByCoins Clicked");
    // An empty word adds no blank of its own, but an empty last word leaves the blank that follows
    // the word before it, so the result ends in a blank.
    EXPECT_EQ(AnalyticsEvent::InfoBuilder({"", "Car", ""}), "Car ");

    struct Case {
        std::function<void()> raise;
        std::string sent;
    };
    // Outer blanks are trimmed and inner ones become underscores, even inside a single word such
    // as "ByWatch Ad". A leading underscore also brings the prefix Event_, and the name keeps its
    // own underscore, so "_hidden" goes out with two in a row.
    const Case cases[] = {
        {[] { AnalyticsEvent::LogUnlockItemClickEvent("Car", "", AnalyticsEvent::_byCoins); },
         "Unlock_Car_ByCoins_Clicked"},
        {[] { AnalyticsEvent::LogUnlockItemSuccessEvent("Car", AnalyticsEvent::_byWatchAd); },
         "Unlock_Car_ByWatch_Ad_Success"},
        {[] { AnalyticsEvent::LogUnlockGameModeShowMenu("Night", AnalyticsEvent::_byGold); },
         "GameModeNight_ByGold_Show_Menu"},
        {[] { AnalyticsEvent::LogItemClickEvent("Paint", "", "Red"); }, "Paint_Red_Clicked"},
        {[] { AnalyticsEvent::LogEventName("  Free Coins  "); }, "Free_Coins"},
        {[] { AnalyticsEvent::LogEventName("_hidden"); }, "Event__hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        analytics::Analytics::Reset();
        c.raise();
        EXPECT_EQ(SentEvents(), std::vector<std::string>{c.sent});
    }
}

TEST_F(AnalyticsEventTest, AnEmptyNameIsReportedAndDropped) {
    engine::LogCapture log;
    // A name of blanks alone counts as empty, and so does a list of empty words; each call is
    // reported once, which makes two.
    AnalyticsEvent::LogEventName("   ");
    AnalyticsEvent::LogEventName(std::vector<std::string>{"", ""});
    EXPECT_EQ(log.Count("Error Empty Event Name. "), 2u);
    EXPECT_TRUE(SentEvents().empty());
}

TEST_F(AnalyticsEventTest, AParameterGoesWithTheEventOnlyWhenItHasAName) {
    // The parameter name goes out as written, colon included. With an empty parameter name the
    // value 9 is left out, but the event is still sent.
    AnalyticsEvent::LogEventHit("Change Scene", "Count:", 4);
    AnalyticsEvent::LogEventHit("Typed", "", 9);
    std::vector<analytics::LoggedEvent> events = analytics::Analytics::events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].hasParameter);
    EXPECT_EQ(events[0].parameterName, "Count:");
    EXPECT_EQ(events[0].parameterValue, 4);
    EXPECT_FALSE(events[1].hasParameter);
}

TEST_F(AnalyticsEventTest, AComponentSendsOnlyWhileItsSwitchIsOn) {
    auto* component = engine::GameObject::Create("Unlock panel")->AddComponent<AnalyticsEvent>();
    int ran = 0;
    auto count = [&ran] { ++ran; };
    // Three of these six calls run the action: the one with true and a callable, the one with the
    // component pointer and the one with the Ref. False and nullptr skip it, and an empty action
    // is accepted without being called. The call after the switch is turned off is skipped too, so
    // the count stays at 3.
    AnalyticsEvent::CheckLogEvent(true, count);
    AnalyticsEvent::CheckLogEvent(false, count);
    AnalyticsEvent::CheckLogEvent(component, count);
    AnalyticsEvent::CheckLogEvent(nullptr, count);
    AnalyticsEvent::CheckLogEvent(engine::Ref<AnalyticsEvent>(component), count);
    AnalyticsEvent::CheckLogEvent(true, nullptr);
    component->LogAnalyticsEvent("Panel Show");
    component->sendAnalyticsEvnet = false;
    AnalyticsEvent::CheckLogEvent(component, count);
    component->LogAnalyticsEvent("Panel Hide");
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"Panel_Show"});
}

// Leaves the clock where the base fixture puts it, so that events can be raised inside the
// hold-back.
class AnalyticsHoldBackTest : public testing_support::ServicesFixture {};

TEST_F(AnalyticsHoldBackTest, AnEarlyEventIsSentOneSecondAfterTheFirstTenInRealTime) {
    engine::Engine::RunSeconds(3.5);
    engine::LogCapture log;
    AnalyticsEvent::LogEventName("splashscreen display times 1");
    // The event is due one second after the first ten, so the delay is 10 + 1 - 3.5 = 7.5 s. The
    // log text is matched exactly, spelling included.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " delay 7.5s action bacause too early whill cause crash3.5"));
    ASSERT_NE(parkgame::FirebaseSington::_sington, nullptr) << "the start-up object holds the delayed call";
    // Game time stands still: the hold-back counts real time.
    engine::Time::setTimeScale(0);
    // Stops one frame short of the due time, at 60 frames a second, so that the single frame after
    // it shows exactly when the event leaves.
    engine::Engine::RunSeconds(7.5 - 1.0 / 60);
    EXPECT_TRUE(SentEvents().empty());
    engine::Engine::RunSeconds(1.0 / 60);
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"splashscreen_display_times_1"});
    EXPECT_NEAR(analytics::Analytics::events()[0].realtime, 11.0, 1e-6);
}

TEST_F(AnalyticsHoldBackTest, HeldBackEventsGoOutTogetherInTheOrderTheyWereRaised) {
    std::vector<std::string> raised;
    // The events are raised from 0 s to about 9 s, all inside the first ten seconds. Their delays
    // differ, but all of them fall due at 11 s. The loop ends a little after 9 s, so three more
    // seconds pass that point.
    for (int step = 0; step < 40; ++step) {
        raised.push_back("event_" + std::to_string(step));
        AnalyticsEvent::LogEventName(raised.back());
        engine::Engine::RunSeconds(0.23);
    }
    engine::Engine::RunSeconds(3);
    ASSERT_EQ(SentEvents(), raised);
    const auto& events = analytics::Analytics::events();
    for (const auto& event : events) {
        // Compared without a tolerance, since events sent in one frame carry the same time.
        EXPECT_EQ(event.realtime, events.front().realtime) << event.name << " went out in another frame";
    }
}

TEST_F(AnalyticsHoldBackTest, AnEventAtTenSecondsGoesOutAtOnce) {
    // The limit itself lies outside the hold-back: an event raised at 10 s is no longer delayed.
    engine::Engine::RunSeconds(10);
    AnalyticsEvent::LogEventName("exit page display times 1");
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"exit_page_display_times_1"});
}

} // namespace
