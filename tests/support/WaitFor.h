#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/time/Engine.h"

namespace testing_support {

// Runs frames until the condition holds, for at most `frames` frames and `seconds` of wall time; the
// condition's last answer. Work on other threads (web requests, a local server) gets a little time
// between the frames.
inline bool RunFramesUntil(const std::function<bool()>& condition, int frames = 3000, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int frame = 0; frame < frames && !condition(); ++frame) {
        if (std::chrono::steady_clock::now() > deadline) {
            break;
        }
        engine::Engine::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

} // namespace testing_support
