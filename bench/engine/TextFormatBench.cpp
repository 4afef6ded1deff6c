/*
 * Times the engine's text functions one call at a time: number formatting, positional formatting
 * and culture comparison. Each result goes to DoNotOptimize, since the compiler could otherwise
 * drop a call whose result is unused.
 */
#include <benchmark/benchmark.h>

#include "engine/text/Compare.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

// A speedometer or a coin counter formats a few numbers every frame.
void FixedDecimalsOfAFloat(benchmark::State& state) {
    float value = 123.456f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::text::FormatFixed(value, 2));
        // Moves the value on so that the digits differ between calls.
        value += 0.001f;
    }
}
BENCHMARK(FixedDecimalsOfAFloat);

void FixedDecimalsOfASmallDouble(benchmark::State& state) {
    for (auto _ : state) {
        // This number has 299 zeros after the decimal point before its first digit, far beyond the
        // two decimals asked for.
        benchmark::DoNotOptimize(engine::text::FormatFixed(1.0e-300, 2));
    }
}
BENCHMARK(FixedDecimalsOfASmallDouble);

void GroupedCount(benchmark::State& state) {
    int value = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::text::FormatNumber(value++, 0));
    }
}
BENCHMARK(GroupedCount);

void PlainFloat(benchmark::State& state) {
    float value = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::text::FormatFloat(value));
        value += 0.37f;
    }
}
BENCHMARK(PlainFloat);

void PositionalFormat(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::text::Format("Level {0} of {1}: {2}", 3, 12, 0.5f));
    }
}
BENCHMARK(PositionalFormat);

void CultureCompareOfNames(benchmark::State& state) {
    for (auto _ : state) {
        // The names differ in the case of their first letter, where an ordinal comparison would
        // already stop, and again in their numbers.
        benchmark::DoNotOptimize(engine::text::CompareCulture("number_sprite_10", "Number_sprite_2"));
    }
}
BENCHMARK(CultureCompareOfNames);

} // namespace

BENCHMARK_MAIN();
