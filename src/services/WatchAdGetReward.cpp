/*
 * Offers a rewarded video until a set number of rewards has been paid, then blocks the button for
 * a wait kept in the preferences. A click goes to the hub, and OnRewardAdCompleted updates the
 * stored count and wait inside one transaction with the payment. Update reads the stored wait
 * again each frame, which is how a change made by another button with the same keyword arrives
 * here. The fields wait, lastTime and nowAdState are therefore working copies, and
 * FreshButtonState turns them into one visible button out of three.
 */
#include "src/services/WatchAdGetReward.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Calendar.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/SDKManager.h"
#include "src/services/WatchAdGetRewardButtonEffect.h"

namespace parkgame {

namespace {

bool RewardAdReady() {
    SDKManager* hub = SDKManager::Instance();
    return hub != nullptr && hub->IsRewardAdReady();
}

// Writes the shortest digits that parse back to the same double, independent of the locale. At
// most 24 characters are needed, so the buffer suffices; to_chars adds no terminator, hence the
// string is cut at result.ptr.
std::string SecondsText(double seconds) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}

} // namespace

void WatchAdGetReward::Describe(engine::TypeBuilder<WatchAdGetReward>& t) {
    t.field("analyticsKeyWord", &WatchAdGetReward::analyticsKeyWord)
        .field("keyWord", &WatchAdGetReward::keyWord)
        .field("watchAdButton", &WatchAdGetReward::watchAdButton)
        .field("waitAdButton", &WatchAdGetReward::waitAdButton)
        .field("noAdButton", &WatchAdGetReward::noAdButton)
        .field("text", &WatchAdGetReward::text)
        .field("watchTimes", &WatchAdGetReward::watchTimes)
        .field("waitTime", &WatchAdGetReward::waitTime)
        .field("OnReward", &WatchAdGetReward::OnReward)
        .field("autoAddWatchAdButtonEffect", &WatchAdGetReward::autoAddWatchAdButtonEffect);
    t.op("OnWatchVideo", &WatchAdGetReward::OnWatchVideo).op("FreshButtonState", &WatchAdGetReward::FreshButtonState);
}

double WatchAdGetReward::Now() {
    // Dividing as a double keeps the fraction: 1500 milliseconds become 1.5 seconds.
    return static_cast<double>(engine::Calendar::MillisecondsSince1970()) / 1000.0;
}

// Rounds up, so 61 seconds give 2 and 60 give 1; zero is reached only when no time is left.
std::string WatchAdGetReward::MinutesLeftText(double secondsLeft) {
    return std::to_string(static_cast<long long>(std::ceil(secondsLeft / 60.0)));
}

const std::string& WatchAdGetReward::Key(std::string_view suffix) {
    // The second test forces the first build when the keyword is empty, because it then already
    // equals the initial keysOf_. The returned reference points into a member whose text is
    // replaced when the keyword changes.
    if (keysOf_ != keyWord || canWatchKey_.empty()) {
        keysOf_ = keyWord;
        canWatchKey_ = keyWord + std::string(kCanWatch);
        lastReTimeKey_ = keyWord + std::string(kLastReTime);
        canWatchTimesKey_ = keyWord + std::string(kCanWatchTimes);
    }
    if (suffix == kCanWatch) {
        return canWatchKey_;
    }
    return suffix == kLastReTime ? lastReTimeKey_ : canWatchTimesKey_;
}

void WatchAdGetReward::ToggleButton(engine::Button* button, bool active) {
    if (button != nullptr && button->gameObject()->activeSelf() != active) {
        button->gameObject()->SetActive(active);
    }
}

void WatchAdGetReward::OnWatchVideo() {
    if (!analyticsKeyWord.empty()) {
        AnalyticsEvent::LogEventCount(analyticsKeyWord + " tap times {0}");
    }
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->WatchRewardAd(this);
    }
}

void WatchAdGetReward::OnRewardAdCompleted() {
    if (!analyticsKeyWord.empty()) {
        AnalyticsEvent::LogEventCount(analyticsKeyWord + " success times {0}");
    }
    engine::Debug::Log(gameObject()->name() + "OnRewardAdCompleted");
    // Drops a completion that arrives while the guard is still running down in Update.
    if (keepTime > 0) {
        return;
    }
    // Set before the transaction, so a completion arriving while the listeners run is dropped as
    // well.
    keepTime = kDoubleRewardGuard;
    // The keys and what the reward's listeners pay land together or not at all.
    const bool rewarded = engine::PrefsTransaction::RunAndSave("The reward was undone: ", [this] {
        const double now = Now();
        StoreWaitEnd(now + waitTime);
        // With watchTimes 3 the stored count goes 1, 2, and the third reward makes times 3: the
        // wait begins, the count returns to 0 for the next round and the can-watch key becomes 0.
        // The end time is stored at each reward but is only read while that key blocks.
        const int times = engine::Prefs::GetInt(Key(kCanWatchTimes)) + 1;
        wait = times >= watchTimes;
        engine::Prefs::SetInt(Key(kCanWatchTimes), wait ? 0 : times);
        if (wait) {
            engine::Prefs::SetInt(Key(kCanWatch), 0);
        }
        nowAdState = RewardAdReady();
        lastTime = now + waitTime;
        FreshButtonState();
        OnReward.Invoke();
    });
    // An undone transaction restores the preferences but not the fields changed inside it, so wait
    // and lastTime are read back and the buttons set again.
    if (!rewarded) {
        ReadWaitState(Now());
        FreshButtonState();
    }
}

// The three conditions exclude each other: a wait hides both other buttons whatever the ad state,
// and without a wait the ad state picks one. Both fields must be up to date before the call.
void WatchAdGetReward::FreshButtonState() {
    ToggleButton(watchAdButton, nowAdState && !wait);
    ToggleButton(noAdButton, !nowAdState && !wait);
    ToggleButton(waitAdButton, wait);
}

void WatchAdGetReward::Start() {
    if (autoAddWatchAdButtonEffect) {
        AddButtonEffect(watchAdButton, true);
        AddButtonEffect(waitAdButton, false);
        AddButtonEffect(noAdButton, false);
    }
    if (watchAdButton) {
        // The listener tests its reference before the call, since the button may outlive this
        // component.
        engine::Ref<WatchAdGetReward> self(this);
        watchAdButton->onClick.AddListener([self] {
            if (self) {
                self->OnWatchVideo();
            }
        });
    }
    nowAdState = RewardAdReady();
    ReadWaitState(Now());
    FreshButtonState();
}

void WatchAdGetReward::Update() {
    nowAdState = RewardAdReady();
    const double now = Now();
    // Must come before the remaining time is computed, because it refreshes both wait and
    // lastTime.
    ReadWaitState(now);
    if (wait) {
        const double left = lastTime - now;
        if (text) {
            text->setText(MinutesLeftText(left));
        }
        if (left <= 0) {
            wait = false;
            // Stored as well as cleared in memory; otherwise the next frame's read would bring the
            // wait back.
            engine::Prefs::SetInt(Key(kCanWatch), 1);
        }
    }
    FreshButtonState();
    if (keepTime > 0) {
        // Unscaled time lets the guard run out even while the game's time is stopped.
        keepTime -= engine::Time::unscaledDeltaTime();
    }
}

void WatchAdGetReward::ReadWaitState(double now) {
    // A key that was never stored counts as 1, so a new keyword starts without a wait.
    wait = engine::Prefs::GetInt(Key(kCanWatch), 1) != 1;
    if (!wait) {
        return;
    }
    double end = 0;
    const bool readable = engine::text::TryParseDouble(engine::Prefs::GetString(Key(kLastReTime)), end);
    // A genuine end lies at most waitTime ahead. With a wait of 600 and an end of 10600, a clock
    // reading 9999 is earlier than the start at 10000, so the wait restarts and ends at 10599. The
    // finite test matters for a NaN, which would fail every comparison and never let the wait end.
    if (!readable || !std::isfinite(end) || now < end - waitTime) {
        engine::Debug::LogWarning("The wait of \"" + keyWord + "\" starts again: its stored end " +
                                  (readable ? "lies beyond a whole wait from now" : "cannot be read"));
        end = now + waitTime;
        StoreWaitEnd(end);
    }
    lastTime = end;
}

void WatchAdGetReward::StoreWaitEnd(double end) {
    engine::Prefs::SetString(Key(kLastReTime), SecondsText(end));
}

void WatchAdGetReward::AddButtonEffect(engine::Button* button, bool animate) {
    if (button == nullptr) {
        return;
    }
    auto* effect = button->gameObject()->AddComponent<WatchAdGetRewardButtonEffect>();
    // Without animation the effect still answers presses but does not pulse.
    effect->IsAnimate = animate;
}

} // namespace parkgame
