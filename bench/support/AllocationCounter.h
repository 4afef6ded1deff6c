#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// How many times the program has allocated from the heap so far. Every benchmark program counts,
// so that a benchmark can show that a frame allocates nothing.
long AllocationCount();

// Runs `step` once per iteration and reports the heap allocations per step under `counter`.
template <class Step>
void MeasureSteps(benchmark::State& state, Step step, const char* counter = "allocations per frame") {
    const long before = AllocationCount();
    for (auto _ : state) {
        step();
    }
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

} // namespace bench
