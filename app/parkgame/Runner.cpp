/*
 * Carries out one headless run of the game and gives its exit code. Run first lets Configure check
 * the options and point the engine's static services at the data and state folders, then loads the
 * start scene and steps frames until Finished says stop. Configure hands a failure back as a text,
 * which Run passes to Refuse for exit code 1. After the loop the engine is shut down and the
 * preferences are saved.
 */
#include "app/parkgame/Runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace parkgame {

namespace {

// A run that names no length ends after this much game-loop time, so that a headless run always ends.
constexpr double kDefaultSeconds = 120;

// The start scene's name: --scene names it, or gives the path of its file.
std::string StartScene(const RunOptions& options) {
    // "maps/Park.json" gives "Park", and a bare "Park" passes through unchanged. A name with
    // another dot in it, such as "Level.1", is kept whole, because only the extension ".json"
    // marks a path.
    std::filesystem::path scene(options.scene);
    return scene.extension() == ".json" ? scene.stem().string() : options.scene;
}

// Sets the engine up for the run; why it can't start, or nothing.
std::optional<std::string> Configure(const RunOptions& options) {
    if (options.frames && *options.frames < 0) {
        return "--frames must not be negative, got " + std::to_string(*options.frames);
    }
    // NaN has to be refused here: Finished compares with >=, which is false for NaN, so the time
    // limit would not end the run. Zero is accepted and runs no frame.
    if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds >= 0)) {
        return "--seconds must be a finite number, not negative, got " + std::to_string(*options.seconds);
    }
    if (options.dataFolder.empty() || options.stateFolder.empty()) {
        return std::string(options.dataFolder.empty() ? "--data" : "--state") + " names no folder";
    }
    engine::Debug::SetConsoleLevel(options.logLevel);
    std::error_code error;
    std::filesystem::path data = std::filesystem::absolute(options.dataFolder, error);
    if (error || !std::filesystem::is_directory(data / "scenes", error)) {
        return "the data folder " + data.string() + " has no scenes folder";
    }
    std::filesystem::path state = std::filesystem::absolute(options.stateFolder, error);
    std::filesystem::create_directories(state, error);
    if (error || !std::filesystem::is_directory(state)) {
        return "the state folder " + state.string() + " can't be made" + (error ? ": " + error.message() : "");
    }
    // Creating a file in a folder takes both the write and the search permission, so both are
    // asked for.
    if (::access(state.c_str(), W_OK | X_OK) != 0) {
        return "the state folder " + state.string() + " can't be written to";
    }
    engine::Application::Configure(engine::ApplicationSettings::ForFolders(data.string(), state.string()));
    engine::Prefs::UseFile(state / "prefs.db");
    engine::Resources::SetRoot(data / "resources");
    engine::SceneManager::SetSceneFolder(data / "scenes");
    engine::Engine::Reset();
    engine::Time::UseWallClock(options.wallClock);
    // The build list is read from the scene folder, so these checks come after SetSceneFolder.
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        return "the build list " + (data / "scenes" / "build.json").string() + " names no scene";
    }
    if (!options.scene.empty() && engine::SceneManager::GetBuildIndexByName(StartScene(options)) < 0) {
        return "the start scene '" + options.scene + "' is not in the build list " +
               (data / "scenes" / "build.json").string();
    }
    if (!options.inputScript.empty() && !engine::Input::LoadScript(options.inputScript)) {
        return "the input script " + options.inputScript + " can't be played";
    }
    return std::nullopt;
}

int Refuse(const std::string& reason) {
    std::fprintf(stderr, "parkgame: %s\n", reason.c_str());
    return 1;
}

bool Finished(const RunOptions& options, int frames) {
    if (engine::Application::quitRequested()) {
        return true;
    }
    // A frame count takes precedence, and seconds are not looked at when it is set.
    if (options.frames) {
        return frames >= *options.frames;
    }
    double seconds = options.seconds.value_or(kDefaultSeconds);
    // The small slack lets a clock that rounding left just under the limit count as having reached
    // it, where otherwise one more frame would run.
    return engine::Time::realtimeSinceStartup() >= seconds - 1e-9;
}

} // namespace

int Run(const RunOptions& options) {
    if (std::optional<std::string> reason = Configure(options)) {
        return Refuse(*reason);
    }
    if (options.scene.empty()) {
        engine::SceneManager::LoadScene(0);
    } else {
        engine::SceneManager::LoadScene(StartScene(options));
    }
    auto next = std::chrono::steady_clock::now();
    const auto frameLength = std::chrono::duration<double>(engine::Time::frameLength());
    int frames = 0;
    while (!Finished(options, frames)) {
        engine::Engine::Frame();
        // The outcome of the start scene's load is looked at once, after the first frame. The
        // reason is put together before Shutdown because it takes the name from the active scene.
        if (++frames == 1 && engine::SceneManager::GetActiveScene().loadFailed()) {
            std::string reason =
                "the start scene '" + engine::SceneManager::GetActiveScene().name() + "' failed to load";
            engine::Engine::Shutdown();
            return Refuse(reason);
        }
        if (options.wallClock) {
            // The deadline moves on from the last deadline, not from the present time, so delays
            // don't add up. With 20 ms frames the deadlines are 20, 40 and 60 ms; if the second
            // frame ends at 50, the sleep returns at once and the third still aims at 60.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
            std::this_thread::sleep_until(next);
        }
    }
    engine::Debug::Log("Run ended after " + std::to_string(frames) + " frames" +
                       (engine::Application::quitRequested() ? " (the game quit)" : ""));
    engine::Engine::Shutdown();
    engine::Prefs::Save();
    return 0;
}

} // namespace parkgame
