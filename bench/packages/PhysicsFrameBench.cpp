#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/PhysicsFrameScene.h"

namespace {

// The play scene's physics (the player's car, traffic with triggers, pedestrians) at a number of
// kinematic bodies; 70 is the play scene's own. One frame is one physics step.
void PhysicsFrame(benchmark::State& state) {
    bench::EngineFrameScene scene(static_cast<int>(state.range(0)));
    bench::MeasureSteps(state, [&scene] { scene.Frame(); });
}
BENCHMARK(PhysicsFrame)->Arg(10)->Arg(70)->Arg(100)->Arg(1000)->ArgName("kinematic")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
