/*
 * Stands in for an analytics SDK by keeping calls, settings and events in memory and appending
 * events to a file of JSON lines. One mutex guards the shared state, because a dependency check
 * may complete on a thread of its own and call back in. Such a check either waits in a list that
 * the frame start works through or starts its thread at once. Completions run without the lock
 * held, since the mutex is not recursive. Reset joins the check threads before it clears the data.
 */
#include "packages/analytics/Analytics.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace analytics {

namespace {

// Static initialisation runs on the program's main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

// On a check's own thread: the real time at which the check was asked for.
thread_local double askedAt = 0;

struct PendingCheck {
    Analytics::DependencyCompletion completion;
    // The status at the time of asking; a later SetDependencyStatus does not change it.
    DependencyStatus status;
    int frame;
};

// What one run of the SDK knows; guarded by the mutex of its state.
struct SdkData {
    DependencyStatus status = DependencyStatus::Available;
    CompletionThread thread = CompletionThread::Main;
    std::vector<PendingCheck> pendingChecks;
    bool collectionEnabled = true;
    std::string userId;
    // The transparent comparison allows a lookup by string_view without building a string.
    std::map<std::string, std::string, std::less<>> userProperties;
    std::optional<std::chrono::milliseconds> minimumSessionDuration;
    std::optional<std::chrono::milliseconds> sessionTimeoutDuration;
    std::vector<LoggedEvent> events;
    std::vector<AnalyticsCall> calls;
    // Unset means the default file, while an empty path turns writing off.
    std::optional<std::filesystem::path> eventFile;
    // The path whose failure was reported last, kept so that the error is not repeated for each
    // event.
    std::filesystem::path unwritableFile;
};

struct SdkState {
    std::mutex mutex;
    SdkData data;
    // Kept outside SdkData so that Reset cannot overwrite threads that still run. They must be
    // joined before this vector is destroyed, because destroying a joinable std::thread ends the
    // program.
    std::vector<std::thread> checkThreads;
};

SdkState& State() {
    static SdkState state;
    return state;
}

bool OnMainThread() {
    return std::this_thread::get_id() == kMainThread;
}

// The caller holds the lock.
void Record(SdkData& data, std::string operation, std::string arguments = {}) {
    // Off the main thread the engine clock is not read; the record takes the time at which the
    // check was asked for.
    bool main = OnMainThread();
    data.calls.push_back(
        {std::move(operation), std::move(arguments), main ? engine::Time::realtimeSinceStartup() : askedAt, main});
}

// Reads the shared data, so the caller must hold the lock.
std::filesystem::path EventFileOf(const SdkData& data) {
    if (data.eventFile) {
        return *data.eventFile;
    }
    return std::filesystem::path(engine::Application::persistentDataPath()) / "analytics" / "events.jsonl";
}

std::string JsonLine(const LoggedEvent& event) {
    // The event takes one line even if a name holds a line break, since JSON escapes it and
    // dump(-1) adds no breaks of its own.
    nlohmann::json line{{"time", event.realtime}, {"frame", event.frame}, {"name", event.name}};
    // The two members are left out for an event without a parameter, so a value of 0 can be told
    // from no value.
    if (event.hasParameter) {
        line["parameter"] = event.parameterName;
        line["value"] = event.parameterValue;
    }
    line["collected"] = event.collected;
    // Names come from data and may hold broken UTF-8, which must not stop the line from being written.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The caller holds the lock. A file that cannot be written is reported once; the events stay in memory.
void Append(SdkData& data, const LoggedEvent& event) {
    std::filesystem::path file = EventFileOf(data);
    if (file.empty()) {
        return;
    }
    // The error needs no handling here: without the folder the file does not open, and the stream
    // check below catches that.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << JsonLine(event) << '\n';
    // Written text may still sit in the stream's buffer; flushing first lets the check see a
    // failed write.
    out.flush();
    if (out) {
        return;
    }
    // A second failure on the same path stays silent. Changing to another path that fails is
    // reported again.
    if (data.unwritableFile != file) {
        data.unwritableFile = file;
        engine::Debug::LogError("Analytics: cannot write the event file " + file.string() +
                                "; events are kept in memory only");
    }
}

// Holds the lock from the record to the stored event, so the call log, the file and the event list
// keep the same order when several threads log.
void Log(LoggedEvent event) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    Record(state.data, "LogEvent",
           event.hasParameter ? event.name + ", " + event.parameterName + ", " + std::to_string(event.parameterValue)
                              : event.name);
    // Turning collection off does not drop events; they are stored and written with collected set
    // to false.
    event.collected = state.data.collectionEnabled;
    event.realtime = engine::Time::realtimeSinceStartup();
    event.frame = engine::Time::frameCount();
    // The line is written before the event is moved into the list, which would leave its strings
    // unspecified.
    Append(state.data, event);
    state.data.events.push_back(std::move(event));
}

void RunMainThreadChecks() {
    SdkState& state = State();
    std::vector<PendingCheck> due;
    {
        std::lock_guard lock(state.mutex);
        // A check asked for in frame 10 is kept back while the frame is still 10 and runs from
        // frame 11 on. The stable partition keeps the waiting checks in the order they were asked
        // for.
        auto firstDue =
            std::stable_partition(state.data.pendingChecks.begin(), state.data.pendingChecks.end(),
                                  [](const PendingCheck& check) { return check.frame >= engine::Time::frameCount(); });
        due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(state.data.pendingChecks.end()));
        state.data.pendingChecks.erase(firstDue, state.data.pendingChecks.end());
    }
    // The lock is released by now, so a completion may log events or ask for another check without
    // blocking on the mutex.
    for (const PendingCheck& check : due) {
        check.completion(check.status);
    }
}

const engine::SystemRegistration checkRegistration(engine::Stage::FrameStart, 30, &RunMainThreadChecks);
const engine::SystemRegistration resetRegistration(engine::Stage::Reset, 0, &Analytics::Reset);

} // namespace

void Analytics::CheckAndFixDependenciesAsync(DependencyCompletion completion) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    Record(state.data, "CheckAndFixDependenciesAsync");
    // An empty completion leaves only the call record, as there is nobody to tell.
    if (!completion) {
        return;
    }
    if (state.data.thread == CompletionThread::Main) {
        state.data.pendingChecks.push_back({std::move(completion), state.data.status, engine::Time::frameCount()});
        return;
    }
    // The time is read here, on the asking thread, and handed over, because askedAt is separate
    // for each thread and starts at 0.
    double now = engine::Time::realtimeSinceStartup();
    // The new thread may start at once, but a completion that calls Analytics waits until this
    // method gives up the lock.
    state.checkThreads.emplace_back([completion = std::move(completion), status = state.data.status, now] {
        askedAt = now;
        completion(status);
    });
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    Record(state.data, "SetAnalyticsCollectionEnabled", engine::text::ToString(enabled));
    state.data.collectionEnabled = enabled;
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    Record(state.data, "SetUserProperty", std::string(name) + ", " + std::string(value));
    state.data.userProperties[std::string(name)] = value;
}

void Analytics::SetUserId(std::string_view id) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    Record(state.data, "SetUserId", std::string(id));
    state.data.userId = id;
}

void Analytics::SetMinimumSessionDuration(std::chrono::milliseconds duration) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    Record(state.data, "SetMinimumSessionDuration", std::to_string(duration.count()) + " ms");
    // The duration is only stored for reading back; no session is timed here. The same goes for
    // the session timeout.
    state.data.minimumSessionDuration = duration;
}

void Analytics::SetSessionTimeoutDuration(std::chrono::milliseconds duration) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    Record(state.data, "SetSessionTimeoutDuration", std::to_string(duration.count()) + " ms");
    state.data.sessionTimeoutDuration = duration;
}

void Analytics::LogEvent(std::string_view name) {
    LoggedEvent event;
    event.name = name;
    Log(std::move(event));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::int64_t parameterValue) {
    LoggedEvent event;
    event.name = name;
    // This flag, not the name or value, marks the parameter as present, so an empty name or a 0 is
    // still written.
    event.hasParameter = true;
    event.parameterName = parameterName;
    event.parameterValue = parameterValue;
    Log(std::move(event));
}

void Analytics::SetDependencyStatus(DependencyStatus status) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    // Only checks asked for after this get the new status.
    state.data.status = status;
}

void Analytics::SetCompletionThread(CompletionThread thread) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    state.data.thread = thread;
}

// Waits for checks on their own threads only; those waiting for the main thread still need a frame
// start. A completion running on a check thread must not call this, since a thread cannot join
// itself.
void Analytics::WaitForDependencyChecks() {
    SdkState& state = State();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(state.mutex);
        // The threads are taken out under the lock but joined without it. Their completions may
        // need the lock to finish, and joining while holding it could wait forever.
        threads.swap(state.checkThreads);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void Analytics::SetEventFile(std::filesystem::path file) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    state.data.eventFile = std::move(file);
}

std::filesystem::path Analytics::eventFile() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return EventFileOf(state.data);
}

// Gives a copy made under the lock, so the caller can go through it while other threads log.
std::vector<LoggedEvent> Analytics::events() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return state.data.events;
}

std::vector<AnalyticsCall> Analytics::calls() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return state.data.calls;
}

int Analytics::CallCount(std::string_view operation) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(
        std::count_if(state.data.calls.begin(), state.data.calls.end(),
                      [operation](const AnalyticsCall& call) { return call.operation == operation; }));
}

bool Analytics::collectionEnabled() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return state.data.collectionEnabled;
}

std::string Analytics::userId() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return state.data.userId;
}

std::optional<std::string> Analytics::userProperty(std::string_view name) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.data.userProperties.find(name);
    // No value means the property was not set in this run, which differs from one set to an empty
    // text.
    if (found == state.data.userProperties.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::chrono::milliseconds> Analytics::minimumSessionDuration() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return state.data.minimumSessionDuration;
}

std::optional<std::chrono::milliseconds> Analytics::sessionTimeoutDuration() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return state.data.sessionTimeoutDuration;
}

void Analytics::Reset() {
    // Must come before the lock: the wait takes the same mutex itself, and completions still
    // running must write to the old data, not the new.
    WaitForDependencyChecks();
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    // Main-thread checks still waiting are discarded with the old data, and their completions are
    // not called.
    state.data = SdkData{};
}

} // namespace analytics
