#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3, None = 4 };

std::string_view LogLevelName(LogLevel level);
bool ParseLogLevel(std::string_view text, LogLevel& level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Lines go to standard error from the configured level up, and to every
// listener. Listeners may add or remove listeners, themselves included, from inside a call.
class Debug {
public:
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(const LogLine&)>;

    static void Log(std::string_view text, const Object* context = nullptr);
    static void LogWarning(std::string_view text, const Object* context = nullptr);
    static void LogError(std::string_view text, const Object* context = nullptr);
    static void LogException(const std::exception& error, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
};

// Keeps every log line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    // Index of the first line holding the fragment, or -1.
    int IndexOf(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Debug::ListenerId id_;
};

} // namespace engine
