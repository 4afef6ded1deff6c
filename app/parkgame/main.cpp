/*
 * Turns the command line into RunOptions and hands them to Run, whose result becomes the exit
 * code. An unknown log level gives 2, and an exception that leaves Run is printed and gives 1.
 */
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>

#include "app/parkgame/Runner.h"

int main(int argc, char** argv) {
    parkgame::RunOptions options;
    CLI::App app{"Runs the parking game headless."};
    app.add_option("--data", options.dataFolder, "The data folder (scenes, resources)")
        ->capture_default_str()
        ->take_last();
    app.add_option("--state", options.stateFolder, "The folder for preferences and caches")
        ->capture_default_str()
        ->take_last();
    // These are plain numbers because the optional fields must stay empty unless the option was
    // given; a given "--frames 0" thus differs from no option at all.
    int frames = 0;
    double seconds = 0;
    auto* framesOption = app.add_option("--frames", frames, "Run this many frames");
    auto* secondsOption = app.add_option("--seconds", seconds, "Run this many seconds of the engine's clock");
    framesOption->excludes(secondsOption);
    app.add_option("--input", options.inputScript, "An input script of timed events (JSON)");
    app.add_option("--scene", options.scene, "Start at this scene instead of build index 0");
    app.add_flag("--wall-clock", options.wallClock, "Use the wall clock instead of the virtual one");
    std::string level = "info";
    app.add_option("--log-level", level, "info, warning, error, exception or none")->capture_default_str();
    // The macro returns from main itself on a parse error or a help request, so the code below
    // sees parsed options only.
    CLI11_PARSE(app, argc, argv);

    if (!engine::ParseLogLevel(level, options.logLevel)) {
        std::fprintf(stderr, "Unknown log level '%s'\n", level.c_str());
        return 2;
    }
    if (*framesOption) {
        options.frames = frames;
    }
    if (*secondsOption) {
        options.seconds = seconds;
    }
    try {
        return parkgame::Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "parkgame: %s\n", error.what());
        return 1;
    }
}
