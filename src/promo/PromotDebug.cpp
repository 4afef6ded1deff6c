/*
 * Sends the promotion log lines to the engine's log through one shared formatting step, with the
 * debug switch tested in Log alone.
 */
#include "src/promo/PromotDebug.h"

#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace parkgame {

void PromotDebug::Log(std::string_view message, const engine::Object* context) {
    // Tested before AppendTime, so a silenced line is not formatted. The caller has built its
    // message by then, so costly ones are better guarded there.
    if (showDebugLog_) {
        engine::Debug::Log(AppendTime(message), context);
    }
}

void PromotDebug::PrintMessage(std::string_view message, const engine::Object* context) {
    engine::Debug::Log(AppendTime(message), context);
}

void PromotDebug::LogError(std::string_view message, const engine::Object* context) {
    engine::Debug::LogError(AppendTime(message), context);
}

std::string PromotDebug::AppendTime(std::string_view message) {
    return std::string(message) +
           " -> Time:" + engine::text::ToString(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

} // namespace parkgame
