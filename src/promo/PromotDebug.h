#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace parkgame {

// The cross-promotion library's log. Every line ends with the real time since start-up; the debug lines are
// written only while the debug switch is on, messages and errors always.
class PromotDebug {
public:
    static constexpr std::string_view WaitForLastOneRequest = "Wait For Last One Request";
    static constexpr std::string_view HasDisablePromot = "Has Disable Promot";
    static constexpr std::string_view HasReachTheEnd = "Has Reach The End";

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void PrintMessage(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static std::string AppendTime(std::string_view message);
    static bool showDebugLog() { return showDebugLog_; }
    static void SetDebug(bool flag) { showDebugLog_ = flag; }

private:
    static inline bool showDebugLog_ = false;
};

} // namespace parkgame
