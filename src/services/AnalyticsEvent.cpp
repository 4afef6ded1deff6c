/*
 * Builds usage event names from words and passes them to the analytics SDK. The item and unlock
 * helpers join their words through InfoBuilder and end in LogEventHit, which cleans the name and
 * either sends it through LogToFirebase or holds it back. Counted events first raise a number
 * stored in the preferences and put it into the name. The held events share one list, emptied by a
 * single delayed call that the first of them schedules.
 */
#include "src/services/AnalyticsEvent.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "engine/time/Time.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/PredefinedNames.h"
#include "src/services/FirebaseSington.h"

namespace parkgame {

namespace {

constexpr std::string_view kCountPlaceholder = "{0}";

float RealtimeSinceStartup() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

// The order of the words is their order in the name: "Unlock", "Paint", "Clicked" is sent as
// "Unlock_Paint_Clicked".
void LogWords(std::initializer_list<std::string_view> words) {
    AnalyticsEvent::LogEventName(std::vector<std::string>(words.begin(), words.end()));
}

// The events held back in the first seconds, in the order they were raised. They all go out together
// once the hold-back is over: one wait each would end in frames apart as float sums round.
struct HeldEvent {
    // The texts are owned copies, because the views given to LogEventHit need not outlive that
    // call.
    std::string name;
    std::string parameter;
    std::int64_t value;
};
std::vector<HeldEvent>& HeldBack() {
    static std::vector<HeldEvent> held;
    return held;
}
// Clearing at the reset stage matters for scheduling too: LogEventHit starts the delayed call only
// when the list grows to 1, so a leftover entry would keep later events from ever being sent.
const engine::SystemRegistration forgetHeldBack(engine::Stage::Reset, 0, [] { HeldBack().clear(); });

void SendHeldBack() {
    // The list is taken over before anything is sent, so the loop does not depend on the shared
    // list. The clear afterwards is needed because a moved-from vector has no guaranteed content.
    std::vector<HeldEvent> held = std::move(HeldBack());
    HeldBack().clear();
    for (const HeldEvent& event : held) {
        AnalyticsEvent::LogToFirebase(event.name, event.parameter, event.value);
    }
}

void LogNames(std::span<const analytics::PredefinedName> names) {
    for (const analytics::PredefinedName& name : names) {
        engine::Debug::LogError(std::string(name.constant) + "：" + std::string(name.value));
    }
}

} // namespace

void AnalyticsEvent::LogEventHit(std::string_view eventName, std::string_view parameterName,
                                 std::int64_t parameterValue) {
    // Trimming comes first so that outer blanks do not turn into underscores. " 3 Wheels " becomes
    // "3_Wheels" and, since it starts with a digit, "Event_3_Wheels".
    std::string name = engine::text::Replace(engine::text::Trim(eventName), " ", "_");
    float now = RealtimeSinceStartup();
    if (name.empty()) {
        engine::Debug::LogError("Error Empty Event Name. " + engine::text::ToString(now));
        return;
    }
    if (eventStartLetters.find(name.front()) == std::string_view::npos) {
        std::string prefixed = std::string(eventStartHeader) + name;
        engine::Debug::LogError("Event Name Start with letter, change from " + name + " to " + prefixed + " --> " +
                                engine::text::ToString(now));
        name = prefixed;
    }
    // An event raised just after the limit goes out at once and can overtake held ones, which
    // leave about a second later.
    if (now >= kSafeStartSeconds) {
        LogToFirebase(name, parameterName, parameterValue);
        return;
    }
    // The start-up object holds the delayed call: a real-time coroutine, which neither a stop of every tween
    // nor the time scale can lose or slow.
    FirebaseSington* startUp = FirebaseSington::Sington();
    // The extra second puts the send past the limit: an event at 4 s waits 10 - 4 + 1 = 7 s and
    // goes out at about 11 s.
    float delay = kSafeStartSeconds - now + 1;
    engine::Debug::LogError(" delay " + engine::text::ToString(delay) + "s action bacause too early whill cause crash" +
                            engine::text::ToString(now));
    HeldBack().push_back({name, std::string(parameterName), parameterValue});
    // Only the first held event starts the delayed call. Later ones join the list and leave with
    // it, as they were raised before the 10 s limit and the call comes after it.
    if (HeldBack().size() == 1) {
        startUp->CallAfterRealtime(delay, SendHeldBack);
    }
}

void AnalyticsEvent::LogEventName(std::string_view eventName) {
    LogEventHit(eventName, "", 0);
}

void AnalyticsEvent::LogEventName(const std::vector<std::string>& words) {
    LogEventHit(InfoBuilder(words), "", 0);
}

// An empty word in the middle leaves no double blank: "A", "", "B" gives "A B". An empty last word
// leaves a trailing blank, which LogEventHit trims. If all words are empty the result is empty,
// and LogEventHit logs an error and sends nothing.
std::string AnalyticsEvent::InfoBuilder(const std::vector<std::string>& words) {
    std::string info;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty()) {
            continue;
        }
        info += words[i];
        if (i + 1 < words.size()) {
            info += ' ';
        }
    }
    return info;
}

// The counter is keyed by the name before replacement, placeholder included. On its third call
// "Level {0}" is sent as "Level_3", and "Play" as "Play_3". The count is stored at once, even if
// the event is held back.
void AnalyticsEvent::LogEventCount(std::string_view eventName) {
    if (eventName.empty()) {
        return;
    }
    std::string count = engine::text::ToString(AddAndGetCountValue(eventName));
    // Only the placeholder is replaced, so other braces in a configured name reach the event as they are.
    if (engine::text::Contains(eventName, kCountPlaceholder)) {
        LogEventName(engine::text::Replace(eventName, kCountPlaceholder, count));
        return;
    }
    LogEventName(std::string(eventName) + " " + count);
}

void AnalyticsEvent::LogEventCount(std::string_view itemKey, std::string_view eventType) {
    if (itemKey.empty()) {
        return;
    }
    LogEventCount(std::string(itemKey) + "_" + std::string(eventType));
}

// Sends at once, without the name cleaning and the hold-back of LogEventHit. When the start-up
// object is absent the event is logged as an error and dropped.
void AnalyticsEvent::LogToFirebase(std::string_view eventName, std::string_view parameterName,
                                   std::int64_t parameterValue) {
    if (FirebaseSington::Sington() == nullptr) {
        engine::Debug::LogError("Null FirebaseSington");
        return;
    }
    if (parameterName.empty()) {
        analytics::Analytics::LogEvent(eventName);
        return;
    }
    analytics::Analytics::LogEvent(eventName, parameterName, parameterValue);
}

// A new key starts from 0, so the first call returns 1. A key holding another kind of value is
// reported, and the count is then stored under it as an integer.
int AnalyticsEvent::AddAndGetCountValue(std::string_view key) {
    std::optional<engine::PrefsKind> kind = engine::Prefs::KindOf(key);
    if (kind && *kind != engine::PrefsKind::Int) {
        engine::Debug::LogError("Analytics counter \"" + std::string(key) +
                                "\" holds no whole number; it counts again from 0");
    }
    int count = engine::Prefs::GetInt(key, 0);
    // A counter at the top of the range stays there rather than wrapping to a negative count.
    if (count < std::numeric_limits<int>::max()) {
        ++count;
    }
    engine::Prefs::SetInt(key, count);
    return count;
}

std::string AnalyticsEvent::GetFullAnalyticsKeyName(std::string_view menuAnalyticsName,
                                                    std::string_view itemAnalyticsKey) {
    return std::string(menuAnalyticsName) + " " + std::string(itemAnalyticsKey);
}

void AnalyticsEvent::CheckLogEvent(bool sendFlag, const std::function<void()>& action) {
    // The action is tested as well, because calling an empty std::function throws.
    if (sendFlag && action) {
        action();
    }
}

void AnalyticsEvent::CheckLogEvent(const AnalyticsEvent* component, const std::function<void()>& action) {
    if (component != nullptr && action && component->sendAnalyticsEvnet) {
        action();
    }
}

// Sends no event; it only lists the SDK's names in the log.
void AnalyticsEvent::LogSampleAnalytics() {
    LogNames(analytics::PredefinedEventNames());
    LogNames(analytics::PredefinedParameterNames());
    LogNames(analytics::PredefinedUserPropertyNames());
}

void AnalyticsEvent::LogItemShowEvent(std::string_view itemType) {
    LogWords({itemType, _show});
}

void AnalyticsEvent::LogItemShowEvent(std::string_view itemType, std::string_view keyword) {
    LogWords({itemType, keyword, _show});
}

void AnalyticsEvent::LogItemShowMenuEvent(std::string_view itemType) {
    LogWords({itemType, _showMenu});
}

void AnalyticsEvent::LogItemShowMenuEvent(std::string_view itemType, std::string_view keyword) {
    LogWords({itemType, keyword, _showMenu});
}

void AnalyticsEvent::LogItemClickEvent(std::string_view itemType) {
    LogWords({itemType, _clicked});
}

void AnalyticsEvent::LogItemClickEvent(std::string_view itemType, std::string_view keyword) {
    LogWords({itemType, keyword, _clicked});
}

void AnalyticsEvent::LogItemClickEvent(std::string_view itemType, std::string_view keyword,
                                       std::string_view buttonType) {
    LogWords({itemType, keyword, buttonType, _clicked});
}

void AnalyticsEvent::LogItemSuccessEvent(std::string_view itemType) {
    LogWords({itemType, _success});
}

void AnalyticsEvent::LogItemSuccessEvent(std::string_view itemType, std::string_view keyword) {
    LogWords({itemType, keyword, _success});
}

void AnalyticsEvent::LogItemSuccessEvent(std::string_view itemType, std::string_view keyword,
                                         std::string_view buttonType) {
    LogWords({itemType, keyword, buttonType, _success});
}

// The unlock helpers put "Unlock" in front of the item. "Show Menu" contains a blank of its own,
// so "Paint" and "Red" are sent as "Unlock_Paint_Red_Show_Menu".
void AnalyticsEvent::LogUnlockItemShowMenuEvent(std::string_view itemType) {
    LogWords({_unlock, itemType, _showMenu});
}

void AnalyticsEvent::LogUnlockItemShowMenuEvent(std::string_view itemType, std::string_view keyword) {
    LogWords({_unlock, itemType, keyword, _showMenu});
}

void AnalyticsEvent::LogUnlockItemClickEvent(std::string_view itemType, std::string_view unlockType) {
    LogWords({_unlock, itemType, unlockType, _clicked});
}

void AnalyticsEvent::LogUnlockItemClickEvent(std::string_view itemType, std::string_view keyword,
                                             std::string_view unlockType) {
    LogWords({_unlock, itemType, keyword, unlockType, _clicked});
}

void AnalyticsEvent::LogUnlockItemSuccessEvent(std::string_view itemType, std::string_view unlockType) {
    LogWords({_unlock, itemType, unlockType, _success});
}

void AnalyticsEvent::LogUnlockItemSuccessEvent(std::string_view itemType, std::string_view keyword,
                                               std::string_view unlockType) {
    LogWords({_unlock, itemType, keyword, unlockType, _success});
}

// Here the mode and keyword are joined without a blank and "Unlock" is not added: "Race" and
// "Coins" give "GameModeRace_Coins_Show_Menu".
void AnalyticsEvent::LogUnlockGameModeShowMenu(std::string_view keyword, std::string_view unlockType) {
    std::string gameMode = std::string(_gameMode) + std::string(keyword);
    LogWords({gameMode, unlockType, _showMenu});
}

// Mode and keyword are separate words here, so "Race" and "Coins" give
// "Unlock_GameMode_Race_Coins_Clicked".
void AnalyticsEvent::LogUnlockGameModeClick(std::string_view keyword, std::string_view unlockType) {
    LogWords({_unlock, _gameMode, keyword, unlockType, _clicked});
}

void AnalyticsEvent::LogUnlockGameModeSuccess(std::string_view keyword, std::string_view unlockType) {
    LogWords({_unlock, _gameMode, keyword, unlockType, _success});
}

// The switch is checked here and in the component form of CheckLogEvent; the static log methods
// ignore it.
void AnalyticsEvent::LogAnalyticsEvent(const std::string& eventName) {
    if (sendAnalyticsEvnet) {
        LogEventName(eventName);
    }
}

} // namespace parkgame
