#include "app/parkgame/Runner.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "src/promo/ServerConnector.h"

namespace parkgame {

namespace {

// A run that names no length ends after this much game-loop time, so that a headless run always ends.
constexpr double kDefaultSeconds = 120;
constexpr std::chrono::milliseconds kNetworkPause{1};

void Configure(const RunOptions& options) {
    engine::Debug::SetConsoleLevel(options.logLevel);
    std::filesystem::path data = std::filesystem::absolute(options.dataFolder);
    std::filesystem::path state = std::filesystem::absolute(options.stateFolder);
    std::filesystem::create_directories(state);
    engine::Application::Configure(engine::ApplicationSettings::ForFolders(data.string(), state.string()));
    engine::Prefs::UseFile(state / "prefs.db");
    engine::Resources::SetRoot(data / "resources");
    engine::SceneManager::SetSceneFolder(data / "scenes");
    engine::Engine::Reset();
    engine::Time::UseWallClock(options.wallClock);
    if (!options.inputScript.empty()) {
        engine::Input::LoadScript(options.inputScript);
    }
    if (!options.promoServer.empty()) {
        ServerConnector::SetAddress(options.promoServer);
    }
}

bool Finished(const RunOptions& options, int frames) {
    if (engine::Application::quitRequested()) {
        return true;
    }
    if (options.frames) {
        return frames >= *options.frames;
    }
    double seconds = options.seconds.value_or(kDefaultSeconds);
    return engine::Time::realtimeSinceStartup() >= seconds - 1e-9;
}

} // namespace

int Run(const RunOptions& options) {
    Configure(options);
    if (options.scene.empty()) {
        engine::SceneManager::LoadScene(0);
    } else {
        engine::SceneManager::LoadScene(options.scene);
    }
    auto next = std::chrono::steady_clock::now();
    const auto frameLength = std::chrono::duration<double>(engine::Time::frameLength());
    int frames = 0;
    while (!Finished(options, frames)) {
        engine::Engine::Frame();
        ++frames;
        if (options.wallClock) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
            std::this_thread::sleep_until(next);
        } else if (engine::WebRequest::inFlightCount() > 0) {
            // The virtual clock outruns the network: web requests get a moment of wall time per frame.
            std::this_thread::sleep_for(kNetworkPause);
        }
    }
    engine::Debug::Log("Run ended after " + std::to_string(frames) + " frames" +
                       (engine::Application::quitRequested() ? " (the game quit)" : ""));
    engine::Engine::Shutdown();
    engine::Prefs::Save();
    return 0;
}

} // namespace parkgame
