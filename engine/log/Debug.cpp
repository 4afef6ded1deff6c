/*
 * Sends log lines to standard error and to registered listeners, and offers a capture that
 * collects lines for checking. The four Log methods differ in level and funnel into Write, which
 * adds the context object's name and delivers the line while holding the lock of one shared state.
 * LogCapture is itself a listener, registered by its constructor and removed by its destructor.
 */
#include "engine/log/Debug.h"

#include <cstdio>
#include <mutex>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace {

struct ListenerEntry {
    Debug::ListenerId id;
    Debug::Listener listener;
};

struct LogState {
    std::vector<ListenerEntry> listeners;
    Debug::ListenerId nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    // Recursive because Write calls listeners with the lock held, and a listener that logs or
    // changes the listener list takes it again on the same thread.
    std::recursive_mutex mutex;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string WithContext(std::string_view text, const Object* context) {
    std::string line(text);
    if (context != nullptr) {
        line += " (";
        line += context->name();
        line += ")";
    }
    return line;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    case LogLevel::None:
        return "none";
    }
    return "info";
}

// Matches the exact lowercase names from LogLevelName; on failure level keeps its old value.
bool ParseLogLevel(std::string_view text, LogLevel& level) {
    for (auto candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception, LogLevel::None}) {
        if (LogLevelName(candidate) == text) {
            level = candidate;
            return true;
        }
    }
    return false;
}

void Debug::Log(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Debug::LogWarning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Debug::LogError(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Debug::LogException(const std::exception& error, const Object* context) {
    // typeid on the reference gives the real type of the exception rather than std::exception; how
    // the name is spelled is up to the implementation.
    Write(LogLevel::Exception, std::string(typeid(error).name()) + ": " + error.what(), context);
}

void Debug::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    LogLine line{level, WithContext(text, context)};
    // A console level of None silences Info to Exception here, while listeners are not filtered by
    // level.
    if (level >= state.consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), line.text.c_str());
    }
    // A copy, so that a listener may add or remove listeners while it is called.
    std::vector<ListenerEntry> listeners = state.listeners;
    // Looked up again before each call: a listener removed by an earlier one in this pass is
    // skipped, and one added in this pass first hears the next line.
    for (const ListenerEntry& entry : listeners) {
        bool stillListening = false;
        for (const ListenerEntry& current : state.listeners) {
            stillListening = stillListening || current.id == entry.id;
        }
        if (stillListening) {
            entry.listener(line);
        }
    }
}

Debug::ListenerId Debug::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    ListenerId id = state.nextId++;
    state.listeners.push_back({id, std::move(listener)});
    return id;
}

void Debug::RemoveListener(ListenerId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const ListenerEntry& entry) { return entry.id == id; });
}

void Debug::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
LogLevel Debug::ConsoleLevel() {
    return State().consoleLevel;
}

// The listener keeps a pointer to this object, which is why a capture can't be copied and must be
// unregistered on destruction.
LogCapture::LogCapture() : id_(Debug::AddListener([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() {
    Debug::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return IndexOf(fragment) >= 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t count = 0;
    for (const LogLine& line : lines_) {
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

int LogCapture::IndexOf(std::string_view fragment) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].text.find(fragment) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
