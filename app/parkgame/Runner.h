#pragma once

#include <optional>
#include <string>

#include "engine/log/Debug.h"

namespace parkgame {

struct RunOptions {
    std::string dataFolder = "data";
    std::string stateFolder = "state";
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string inputScript;
    std::string scene;
    bool wallClock = false;
    // The promotion server's address in place of the configured one.
    std::string promoServer;
    engine::LogLevel logLevel = engine::LogLevel::Info;
};

// Runs the game headless: from build index 0 (or the named scene) until the game quits or the run's
// frames or seconds are over. Returns the process exit code.
int Run(const RunOptions& options);

} // namespace parkgame
