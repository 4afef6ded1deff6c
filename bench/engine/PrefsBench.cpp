/*
 * Times setting and getting preferences while a bench::PrefsFileStore is in place. Each benchmark
 * creates the store before its first Prefs call and keeps it until it returns, so that order
 * matters when adding another.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/support/PrefsFileStore.h"
#include "engine/prefs/Prefs.h"

namespace {

void SetIntOnFile(benchmark::State& state) {
    bench::PrefsFileStore store;
    int value = 0;
    for (auto _ : state) {
        // The value changes with every call, so no set repeats the one before it.
        engine::Prefs::SetInt("best lap", ++value);
    }
}

// The game saves progress under many keys; each set replaces one of a few hundred.
void SetStringOnFileAmongManyKeys(benchmark::State& state) {
    bench::PrefsFileStore store;
    std::vector<std::string> keys;
    // All 500 keys exist before the timing starts, so the loop replaces entries and adds none.
    for (int number = 0; number < 500; ++number) {
        keys.push_back(fmt::format("level {} stars", number));
        engine::Prefs::SetString(keys.back(), "***");
    }
    std::size_t next = 0;
    for (auto _ : state) {
        engine::Prefs::SetString(keys[next], "**");
        next = (next + 1) % keys.size();
    }
}

void GetIntOnFile(benchmark::State& state) {
    bench::PrefsFileStore store;
    engine::Prefs::SetInt("best lap", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt("best lap"));
    }
}

} // namespace

// Nine repetitions are summed up as mean, median and deviation, since single timings of file work
// can vary a lot.
BENCHMARK(SetIntOnFile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SetStringOnFileAmongManyKeys)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(GetIntOnFile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
