#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "src/game/Garage.h"
#include "src/game/GarageUnlockCheck.h"

namespace {

// The shipped data and scenes, a fresh engine and empty preferences.
void Fresh() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    engine::Engine::Reset();
    const std::filesystem::path data = std::filesystem::path(PARK_SOURCE_DIR) / "data";
    engine::Resources::SetRoot(data / "resources");
    engine::SceneManager::SetSceneFolder(data / "scenes");
    engine::SceneManager::SetBuildList({"LevelSelect", "Garage"});
    engine::Prefs::UseMemory();
}

// Level selection as it opens: the scene, 40 icons on 4 page backgrounds, their locks and stars.
void LevelSelectionStart(benchmark::State& state) {
    Fresh();
    for (auto _ : state) {
        engine::SceneManager::LoadScene("LevelSelect");
        engine::Engine::Frame();
    }
    engine::Engine::Reset();
}

// The garage page of a car with ten item buttons in its two rows, made afresh.
void GaragePageRefresh(benchmark::State& state) {
    Fresh();
    engine::SceneManager::LoadScene("Garage");
    engine::Engine::RunFrames(3);
    parkgame::Garage* garage = engine::Objects::FindObjectOfType<parkgame::Garage>();
    for (auto _ : state) {
        garage->FreashPage();
        // The buttons it replaced go at the end of the frame.
        state.PauseTiming();
        engine::Engine::Frame();
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}

// Garage frames of the affordability markers between their checks.
void GarageFramesBetweenChecks(benchmark::State& state) {
    Fresh();
    engine::SceneManager::LoadScene("Garage");
    engine::Engine::RunFrames(120);
    parkgame::GarageUnlockCheck* check = engine::Objects::FindObjectOfType<parkgame::GarageUnlockCheck>();
    bench::MeasureSteps(state, [check] {
        check->freshLeftTime = 10;
        engine::Engine::Frame();
    });
    engine::Engine::Reset();
}

} // namespace

BENCHMARK(LevelSelectionStart)->Unit(benchmark::kMillisecond);
BENCHMARK(GaragePageRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(GarageFramesBetweenChecks)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
