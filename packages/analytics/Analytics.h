#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "packages/analytics/DependencyStatus.h"

namespace analytics {

// Where the dependency check calls back: in a later frame on the main thread, or at once on a thread of its
// own, as on a phone.
enum class CompletionThread { Main, Background };

// One event as the SDK received it. `collected` tells whether collection was switched on at the time.
struct LoggedEvent {
    std::string name;
    bool hasParameter = false;
    std::string parameterName;
    std::int64_t parameterValue = 0;
    bool collected = true;
    double realtime = 0;
    int frame = 0;
};

// One call the game made. Calls from the dependency check's own thread carry the time the check was asked
// for, since the engine's clock belongs to the main thread.
struct AnalyticsCall {
    std::string operation;
    std::string arguments;
    double realtime = 0;
    bool mainThread = true;
};

// The analytics SDK, headless. Every event goes to memory and, as one JSON line, to the event file in the
// state folder. The setters may be called from the dependency check's thread; everything else belongs to
// the main thread. Engine::Reset waits for checks under way and gives a fresh SDK.
class Analytics {
public:
    using DependencyCompletion = std::function<void(DependencyStatus)>;

    static void CheckAndFixDependenciesAsync(DependencyCompletion completion);
    // Collection starts switched on.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void SetUserId(std::string_view id);
    static void SetMinimumSessionDuration(std::chrono::milliseconds duration);
    static void SetSessionTimeoutDuration(std::chrono::milliseconds duration);
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t parameterValue);

    // What tests and headless runs control. A fresh SDK answers Available on the main thread, so that runs
    // repeat exactly.
    static void SetDependencyStatus(DependencyStatus status);
    static void SetCompletionThread(CompletionThread thread);
    // Returns once every check answered on its own thread has called back.
    static void WaitForDependencyChecks();
    // The events' file; by default "analytics/events.jsonl" in the state folder. An empty path keeps events
    // in memory only.
    static void SetEventFile(std::filesystem::path file);
    static std::filesystem::path eventFile();

    // What tests read.
    static std::vector<LoggedEvent> events();
    static std::vector<AnalyticsCall> calls();
    static int CallCount(std::string_view operation);
    static bool collectionEnabled();
    static std::string userId();
    static std::optional<std::string> userProperty(std::string_view name);
    // Empty until set: the SDK's own defaults apply.
    static std::optional<std::chrono::milliseconds> minimumSessionDuration();
    static std::optional<std::chrono::milliseconds> sessionTimeoutDuration();

    static void Reset();
};

} // namespace analytics

ENGINE_ENUM_NAMES(analytics::CompletionThread, {analytics::CompletionThread::Main, "Main"},
                  {analytics::CompletionThread::Background, "Background"})
