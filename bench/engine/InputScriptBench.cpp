/*
 * Times the input script in two ways: reading its JSON text, and running frames while it plays.
 * Both benchmarks take their text from LongScript, which builds it before the timing starts. The
 * script belongs to the global engine state, so the frame benchmark sets it after each
 * Engine::Reset.
 */
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/time/Engine.h"

namespace {

// A long play session: one event a frame, mixing keys, taps, drags and axis values.
std::string LongScript(int events) {
    std::string script = R"({"events": [)";
    for (int i = 0; i < events; ++i) {
        // Events are 1/60 apart, so event 90 comes at 1.5. A key comes every fourth event but is
        // held for 0.5, so several holds overlap.
        const double at = i / 60.0;
        switch (i % 4) {
        case 0:
            // Doubled braces are how fmt writes a literal brace; only the single pair takes a
            // value.
            script += fmt::format(R"({{"at": {}, "key": "W", "hold": 0.5}})", at);
            break;
        case 1:
            script += fmt::format(R"({{"at": {}, "tap": [{}, 300]}})", at, i % 1280);
            break;
        case 2:
            script += fmt::format(R"({{"at": {}, "drag": {{"from": [0, 0], "to": [600, 300], "duration": 0.3}}}})", at);
            break;
        default:
            script += fmt::format(R"({{"at": {}, "axis": "Horizontal", "value": 1, "hold": 0.2}})", at);
            break;
        }
        // The last event closes both the array and the object, so events must be at least 1.
        script += i + 1 < events ? "," : "]}";
    }
    return script;
}

void ReadScript(benchmark::State& state) {
    const std::string script = LongScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Input::SetScript(script));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadScript)->Arg(1000)->Arg(10000);

// The cost of a frame of an otherwise empty engine while a long script plays.
void FrameWithScript(benchmark::State& state) {
    // Silences the console so that writing log lines does not count towards the frame time.
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    const std::string script = LongScript(static_cast<int>(state.range(0)));
    engine::Engine::Reset();
    engine::Input::SetScript(script);
    for (auto _ : state) {
        // The benchmark may run more frames than the script lasts. It is then started again off
        // the clock, so that the timed frames are ones with a script playing.
        if (engine::Input::scriptFinished()) {
            state.PauseTiming();
            engine::Engine::Reset();
            engine::Input::SetScript(script);
            state.ResumeTiming();
        }
        engine::Engine::Frame();
        benchmark::DoNotOptimize(engine::Input::GetAxis("Horizontal"));
    }
    engine::Engine::Reset();
}
BENCHMARK(FrameWithScript)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
