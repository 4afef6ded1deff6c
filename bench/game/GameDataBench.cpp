/*
 * Times reading the game data and building the records of five schemas, against preferences held
 * in memory, in a file store, and in a file store that PlayThrough has filled. Each benchmark
 * chooses its preferences before its loop, and the loop then repeats LoadAndBuildEveryRecord. The
 * caches and preferences are global state, so every pass has to empty the caches itself to do the
 * same work as the one before.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/PrefsFileStore.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "packages/gamedata/GameData.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/GDEItemData.h"
#include "src/game/GDELevelDataData.h"
#include "src/game/GDEUnlockTypeData.h"
#include "src/game/GDEUserDataData.h"

namespace {

using parkgame::GDEDataExtensions;

void UseGameData() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    engine::Resources::SetRoot(std::filesystem::path(PARK_SOURCE_DIR) / "data/resources");
}

// The manager read afresh from the file, then every record of every schema built.
void LoadAndBuildEveryRecord() {
    // Both caches are emptied, since one left full could answer without the file being read, and
    // the pass would then time little more than lookups.
    engine::Resources::Clear();
    gamedata::GameData::Clear();
    GDEDataExtensions::initDataFlag = true;
    // DoNotOptimize keeps the compiler from dropping lists that nobody reads.
    benchmark::DoNotOptimize(GDEDataExtensions::GetDataList<parkgame::GDELevelDataData>());
    benchmark::DoNotOptimize(GDEDataExtensions::GetDataList<parkgame::GDECarData>());
    benchmark::DoNotOptimize(GDEDataExtensions::GetDataList<parkgame::GDEItemData>());
    benchmark::DoNotOptimize(GDEDataExtensions::GetDataList<parkgame::GDEUnlockTypeData>());
    benchmark::DoNotOptimize(GDEDataExtensions::GetDataList<parkgame::GDEUserDataData>());
}

// A game played through: every level won with three stars, every car bought, upgraded and
// repainted, every item owned, so that most fields have a saved value.
void PlayThrough() {
    LoadAndBuildEveryRecord();
    for (const auto& level : GDEDataExtensions::GetDataList<parkgame::GDELevelDataData>()) {
        level->setIsunlcok(true);
        level->setNowStars(3);
    }
    for (const auto& item : GDEDataExtensions::GetDataList<parkgame::GDEItemData>()) {
        item->setIsunlcok(true);
    }
    for (const auto& car : GDEDataExtensions::GetDataList<parkgame::GDECarData>()) {
        car->setIsunlcok(true);
        car->setNowLevel(5);
        // Taking the last entry needs every car to have at least one paint and one wheel in the
        // data.
        car->setNowpaint(car->paint_list().back());
        car->setNowwheel(car->wheel_list().back());
    }
    auto user = GDEDataExtensions::TryGetCustom<parkgame::GDEUserDataData>("UserData");
    user->setMoney(123456);
    user->setNowlevel(40);
    user->setNowcar("car5");
}

void FreshInstallInMemory(benchmark::State& state) {
    UseGameData();
    engine::Prefs::UseMemory();
    for (auto _ : state) {
        LoadAndBuildEveryRecord();
    }
}

void FreshInstallOnFile(benchmark::State& state) {
    UseGameData();
    bench::PrefsFileStore store;
    for (auto _ : state) {
        LoadAndBuildEveryRecord();
    }
}

void PlayedThroughOnFile(benchmark::State& state) {
    UseGameData();
    bench::PrefsFileStore store;
    // Runs after the store is made, so that its saves land there, and before the loop, so that
    // playing is not timed.
    PlayThrough();
    for (auto _ : state) {
        LoadAndBuildEveryRecord();
    }
}

} // namespace

// Of the nine repetitions only the aggregates are printed, such as the mean, the median and the
// deviation.
BENCHMARK(FreshInstallInMemory)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(FreshInstallOnFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(PlayedThroughOnFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
