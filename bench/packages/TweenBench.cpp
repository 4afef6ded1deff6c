#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/time/Engine.h"
#include "packages/tween/Sequence.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"

namespace {

constexpr int tweenCount = 10000;

std::vector<engine::Transform*> Movers(int count) {
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < count; ++i) {
        movers.push_back(engine::GameObject::Create("Mover")->transform());
    }
    return movers;
}

// Runs the tween stage of the frame `state` times; the frame's clocks stay as the last frame left
// them, so every pass advances every tween by one frame.
void TweenPasses(benchmark::State& state) {
    engine::Engine::Frame();
    bench::MeasureSteps(state, [&] { engine::Systems::Run(engine::Stage::AfterUpdate); });
    state.counters["per tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * tweenCount,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}

// 10 000 endless local moves of transforms with the default ease.
void UpdateTransformTweens(benchmark::State& state) {
    engine::Engine::Reset();
    for (engine::Transform* mover : Movers(tweenCount)) {
        tween::MoveLocal(mover, {1, 2, 3}, 1).SetLoops(tween::endlessLoops, tween::LoopType::Yoyo);
    }
    TweenPasses(state);
}
BENCHMARK(UpdateTransformTweens)->Unit(benchmark::kMicrosecond);

// 10 000 endless float tweens through a getter and a setter, with an update callback.
void UpdateValueTweens(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<float> values(tweenCount);
    long updates = 0;
    for (float& value : values) {
        tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1, 1)
            .SetLoops(tween::endlessLoops, tween::LoopType::Restart)
            .SetUpdate(true)
            .OnUpdate([&updates] {
                ++updates;
                ;
            });
    }
    TweenPasses(state);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(UpdateValueTweens)->Unit(benchmark::kMicrosecond);

// 1 000 endless sequences of ten tweens each.
void UpdateSequences(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::Transform*> movers = Movers(tweenCount);
    for (int s = 0; s < tweenCount / 10; ++s) {
        tween::Sequence sequence = tween::NewSequence();
        for (int i = 0; i < 10; ++i) {
            sequence.Append(tween::MoveLocalY(movers[static_cast<std::size_t>(s * 10 + i)], 1, 0.1f));
        }
        sequence.SetLoops(tween::endlessLoops, tween::LoopType::Yoyo);
    }
    TweenPasses(state);
}
BENCHMARK(UpdateSequences)->Unit(benchmark::kMicrosecond);

// Whole frames with 10 000 tweens running must not allocate either.
void SteadyFrameWithTweens(benchmark::State& state) {
    engine::Engine::Reset();
    for (engine::Transform* mover : Movers(tweenCount)) {
        tween::Scale(mover, 2, 1).SetLoops(tween::endlessLoops, tween::LoopType::Yoyo);
    }
    engine::Engine::RunFrames(2);
    bench::MeasureSteps(state, [&] { engine::Engine::Frame(); });
    engine::Engine::Reset();
}
BENCHMARK(SteadyFrameWithTweens)->Unit(benchmark::kMicrosecond);

// Starting a tween of a transform and killing it, beside 0 or 10 000 running ones.
void StartAndKill(benchmark::State& state) {
    engine::Engine::Reset();
    for (engine::Transform* mover : Movers(static_cast<int>(state.range(0)))) {
        tween::MoveLocal(mover, {1, 2, 3}, 1).SetLoops(tween::endlessLoops);
    }
    engine::Transform* target = engine::GameObject::Create("Target")->transform();
    engine::Engine::Frame();
    bench::MeasureSteps(
        state,
        [&] {
            tween::MoveLocal(target, {1, 0, 0}, 1).SetEase(tween::Ease::OutExpo).Kill();
        },
        "allocations");
    engine::Engine::Reset();
}
BENCHMARK(StartAndKill)->Arg(0)->Arg(tweenCount)->ArgName("running");

// The same by target, as a screen change stops an element's tweens.
void StartAndKillByTarget(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Transform* target = engine::GameObject::Create("Target")->transform();
    engine::Engine::Frame();
    for (auto _ : state) {
        tween::MoveLocal(target, {1, 0, 0}, 1);
        tween::Kill(target);
    }
    engine::Engine::Reset();
}
BENCHMARK(StartAndKillByTarget);

} // namespace

BENCHMARK_MAIN();
