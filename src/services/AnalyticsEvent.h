#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Every usage event of the game goes through the static operations here. A name is cleaned before it is
// sent: trimmed, blanks made underscores, "Event_" put in front of one that does not start with a letter.
// An event raised in the first 10 s of real time is held back until the SDK is safe to call, and then sent
// by a real-time delayed call on the analytics start-up object.
//
// Counted events keep a counter in the preferences, keyed by the name as given; the count takes the place
// of "{0}" in the name, or follows it after a blank.
//
// As a component it is the base of components that log their own events: a keyword for their names and a
// switch that stops them.
class AnalyticsEvent : public engine::Behaviour {
    ENGINE_COMPONENT(AnalyticsEvent, engine::Behaviour)
public:
    static constexpr std::string_view eventStartHeader = "Event_";
    static constexpr std::string_view eventStartLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Events raised earlier than this many seconds after start-up are held back.
    static constexpr float kSafeStartSeconds = 10;

    // Words the game's event names are made of.
    static constexpr std::string_view _unlock = "Unlock";
    static constexpr std::string_view _upgrade = "Upgrade";
    static constexpr std::string_view _vehicle = "Vehicle";
    static constexpr std::string_view _map = "Map";
    static constexpr std::string_view _paint = "Paint";
    static constexpr std::string_view _wheel = "Wheel";
    static constexpr std::string_view _gameMode = "GameMode";
    static constexpr std::string_view _unlockVehicle = "UnlockVehicle";
    static constexpr std::string_view _unlockScene = "UnlockMap";
    static constexpr std::string_view _unlockPaint = "UnlockPaint";
    static constexpr std::string_view _unlockWheel = "UnlockWheel";
    static constexpr std::string_view _unlockGameMode = "UnlockGameMode";
    static constexpr std::string_view _upgradeVehicle = "UpgradeVehicle";
    static constexpr std::string_view _freeCoin = "Free Coins";
    static constexpr std::string_view _addOil = "Add Oil";
    static constexpr std::string_view _flyGift = "Fly Gift";
    static constexpr std::string_view _clicked = "Clicked";
    static constexpr std::string_view _success = "Success";
    static constexpr std::string_view _coins = "Coins";
    static constexpr std::string_view _watchAd = "Watch Ad";
    static constexpr std::string_view _gold = "Gold";
    static constexpr std::string_view _by = "By";
    static constexpr std::string_view _byCoins = "ByCoins";
    static constexpr std::string_view _byWatchAd = "ByWatch Ad";
    static constexpr std::string_view _byGold = "ByGold";
    static constexpr std::string_view _show = "Show";
    static constexpr std::string_view _showMenu = "Show Menu";
    static constexpr std::string_view _showButton = "Show Button";
    static constexpr std::string_view _inGamePlay = "InGamePlay";
    static constexpr std::string_view _houseAdBaner = "HouseAdBanner";
    static constexpr std::string_view _houseAdNewsPanel = "HouseAdNewsPanel";
    static constexpr std::string_view _houseAdInterstitial = "HouseAdInterstitial";

    std::string analyticsKeyWord;
    bool sendAnalyticsEvnet = true;

    static void Describe(engine::TypeBuilder<AnalyticsEvent>& t) {
        t.field("analyticsKeyWord", &AnalyticsEvent::analyticsKeyWord)
            .field("sendAnalyticsEvnet", &AnalyticsEvent::sendAnalyticsEvnet);
        t.op("LogAnalyticsEvent", &AnalyticsEvent::LogAnalyticsEvent);
    }

    // Cleans the name up and sends the event; an empty parameter name sends it without a parameter.
    static void LogEventHit(std::string_view eventName, std::string_view parameterName, std::int64_t parameterValue);
    static void LogEventName(std::string_view eventName);
    static void LogEventName(const std::vector<std::string>& words);
    // The non-empty words in order, each followed by a blank unless it is the last of the list.
    static std::string InfoBuilder(const std::vector<std::string>& words);
    // A counted event; an empty name counts and sends nothing.
    static void LogEventCount(std::string_view eventName);
    // The counted event itemKey + "_" + eventType; nothing at all when itemKey is empty.
    static void LogEventCount(std::string_view itemKey, std::string_view eventType);
    // Hands the cleaned event to the SDK.
    static void LogToFirebase(std::string_view eventName, std::string_view parameterName, std::int64_t parameterValue);
    // Adds 1 to the counter under the key and gives the new count.
    static int AddAndGetCountValue(std::string_view key);
    static std::string GetFullAnalyticsKeyName(std::string_view menuAnalyticsName, std::string_view itemAnalyticsKey);
    static void CheckLogEvent(bool sendFlag, const std::function<void()>& action);
    // Takes a pointer rather than a handle, so that a component is never read as the flag above; a handle
    // to a component that is gone arrives as null.
    static void CheckLogEvent(const AnalyticsEvent* component, const std::function<void()>& action);
    // Writes the SDK's predefined event, parameter and user-property names to the error log.
    static void LogSampleAnalytics();

    static void LogItemShowEvent(std::string_view itemType);
    static void LogItemShowEvent(std::string_view itemType, std::string_view keyword);
    static void LogItemShowMenuEvent(std::string_view itemType);
    static void LogItemShowMenuEvent(std::string_view itemType, std::string_view keyword);
    static void LogItemClickEvent(std::string_view itemType);
    static void LogItemClickEvent(std::string_view itemType, std::string_view keyword);
    static void LogItemClickEvent(std::string_view itemType, std::string_view keyword, std::string_view buttonType);
    static void LogItemSuccessEvent(std::string_view itemType);
    static void LogItemSuccessEvent(std::string_view itemType, std::string_view keyword);
    static void LogItemSuccessEvent(std::string_view itemType, std::string_view keyword, std::string_view buttonType);
    static void LogUnlockItemShowMenuEvent(std::string_view itemType);
    static void LogUnlockItemShowMenuEvent(std::string_view itemType, std::string_view keyword);
    static void LogUnlockItemClickEvent(std::string_view itemType, std::string_view unlockType);
    static void LogUnlockItemClickEvent(std::string_view itemType, std::string_view keyword,
                                        std::string_view unlockType);
    static void LogUnlockItemSuccessEvent(std::string_view itemType, std::string_view unlockType);
    static void LogUnlockItemSuccessEvent(std::string_view itemType, std::string_view keyword,
                                          std::string_view unlockType);
    static void LogUnlockGameModeShowMenu(std::string_view keyword, std::string_view unlockType);
    static void LogUnlockGameModeClick(std::string_view keyword, std::string_view unlockType);
    static void LogUnlockGameModeSuccess(std::string_view keyword, std::string_view unlockType);

    // Logs the event by name while this component's events are switched on.
    void LogAnalyticsEvent(const std::string& eventName);
};

} // namespace parkgame
