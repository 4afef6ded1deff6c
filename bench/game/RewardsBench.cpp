/*
 * Times two separate costs of the reward code: a group of preference writes on a file store, and a
 * frame with ten watch-ad buttons on screen. Each benchmark sets up its own preferences, so
 * neither relies on the other having run.
 */
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/PrefsFileStore.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "packages/ads/AdsSdk.h"
#include "src/services/SDKManager.h"
#include "src/services/WatchAdButtonWithTwoStates.h"

namespace {

// A coin purchase: the price, the unlocked flag and the analytics counter in one group, before Save.
void PurchaseGroupOnFile(benchmark::State& state) {
    bench::PrefsFileStore store;
    int money = 1000000;
    for (auto _ : state) {
        // The group has no closing call. It ends with the loop body, so whatever its end costs is
        // timed together with the three writes.
        engine::PrefsTransaction group;
        // The price falls by one each pass and the flag below follows its lowest bit: 999999 gives
        // 1, 999998 gives 0. No write therefore repeats the value stored by the pass before.
        engine::Prefs::SetInt("UserData_money", --money);
        engine::Prefs::SetInt("car2_isunlcok", money & 1);
        engine::Prefs::SetInt("car2 success times {0}", money);
    }
}

// Ten watch-ad buttons that each ask every frame whether a video is ready.
void SteadyFrameOfTwoStateButtons(benchmark::State& state) {
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    engine::Engine::Reset();
    engine::Resources::SetRoot(std::filesystem::path(PARK_SOURCE_DIR) / "data/resources");
    engine::Prefs::UseMemory();
    ads::AdsSdk::SetScript({});
    // Called only to bring the manager up, after the ad script is set and before the first button
    // exists.
    parkgame::SDKManager::Instance();
    for (int button = 0; button < 10; ++button) {
        auto object = engine::GameObject::Create("WatchAd");
        auto* twoStates = object->AddComponent<parkgame::WatchAdButtonWithTwoStates>();
        twoStates->availableObject = engine::GameObject::Create("Available");
        twoStates->noAvailableObject = engine::GameObject::Create("None");
    }
    engine::Engine::RunFrames(120);
    bench::MeasureSteps(state, [] { engine::Engine::Frame(); });
    engine::Engine::Reset();
}

} // namespace

BENCHMARK(PurchaseGroupOnFile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SteadyFrameOfTwoStateButtons)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
