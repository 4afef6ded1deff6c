#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/PhysicsFrameScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/World.h"
#include "engine/time/Engine.h"
#include "packages/tween/Ease.h"
#include "packages/tween/TransformTweens.h"

// Each engine path beside its floor: the same work written by hand in this program. Every benchmark
// reports both per item, their ratio and the engine's heap allocations per frame.
namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds per item of one call of `step`, over a fifth of a second of calls.
template <class Step> double RunNanoseconds(Step& step, int items) {
    long steps = 0;
    const auto start = Clock::now();
    auto now = start;
    while (now - start < std::chrono::milliseconds(200)) {
        step();
        ++steps;
        now = Clock::now();
    }
    const double nanoseconds = std::chrono::duration<double, std::nano>(now - start).count();
    return nanoseconds / static_cast<double>(steps) / items;
}

// The sides are timed alike: five runs each, the floors' and the engine's taking turns so that a
// change in the machine's load falls on all of them, and the best run of each counts. The benchmark's
// own loop then runs the engine alone, to count its allocations. A second floor, where there is one,
// does the same work by hand through the engine's own objects.
template <class Step, class... Floors> void Beside(benchmark::State& state, int items, Step step, Floors... floors) {
    std::array<std::function<void()>, sizeof...(Floors)> sides{floors...};
    std::array<double, sizeof...(Floors)> floorNanoseconds;
    floorNanoseconds.fill(1e300);
    double nanoseconds = 1e300;
    for (int run = 0; run < 5; ++run) {
        for (std::size_t which = 0; which < sides.size(); ++which) {
            floorNanoseconds[which] = std::min(floorNanoseconds[which], RunNanoseconds(sides[which], items));
        }
        nanoseconds = std::min(nanoseconds, RunNanoseconds(step, items));
    }
    bench::MeasureSteps(state, step);
    state.counters["ns per item"] = nanoseconds;
    state.counters["floor ns per item"] = floorNanoseconds[0];
    state.counters["ratio"] = nanoseconds / floorNanoseconds[0];
    if (sides.size() > 1) {
        state.counters["object floor ns per item"] = floorNanoseconds[1];
        state.counters["object ratio"] = nanoseconds / floorNanoseconds[1];
    }
}

class Ticker : public engine::Behaviour {
    ENGINE_COMPONENT(Ticker, engine::Behaviour)
public:
    void Update() override {}
};

// The floor of dispatch: objects in a plain vector, one virtual call each.
struct Updatable {
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};
struct Empty final : Updatable {
    void Update() override {}
};

// Kept a true virtual call: GCC would otherwise see the only class there is and call it directly.
#if defined(__clang__)
__attribute__((noinline)) void
#else
__attribute__((noinline, optimize("no-devirtualize", "no-devirtualize-speculatively"))) void
#endif
CallEach(const std::vector<std::unique_ptr<Updatable>>& objects) {
    for (const auto& each : objects) {
        each->Update();
    }
    benchmark::ClobberMemory();
}

void EmptyUpdates(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Updatable>> plain;
    for (int i = 0; i < count; ++i) {
        plain.push_back(std::make_unique<Empty>());
    }
    engine::Engine::Reset();
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    }
    engine::Engine::Frame();
    engine::World& world = engine::World::Get();
    Beside(
        state, count, [&] { world.RunPass(engine::FramePass::Update); }, [&plain] { CallEach(plain); });
    engine::Engine::Reset();
}
BENCHMARK(EmptyUpdates)->Arg(10000)->Arg(100000)->ArgName("behaviours")->Unit(benchmark::kMicrosecond);

void PhysicsFrame(benchmark::State& state) {
    const int kinematic = static_cast<int>(state.range(0));
    bench::BulletFrameScene floor(kinematic);
    bench::EngineFrameScene scene(kinematic);
    Beside(
        state, 1, [&scene] { scene.Frame(); },
        [&floor] {
            floor.Frame();
            benchmark::DoNotOptimize(floor.touching());
        });
}
BENCHMARK(PhysicsFrame)->Arg(10)->Arg(70)->Arg(100)->Arg(1000)->ArgName("kinematic")->Unit(benchmark::kMicrosecond);

// The floor of a position tween: a plain array of moves, each eased and lerped straight into its
// position.
struct PlainMove {
    engine::Vector3 from;
    engine::Vector3 to;
    float elapsed;
    float duration;
    engine::Vector3 position;
};

// The same moves written by hand into the tweens' own transforms. Past the caches a pass pays for the
// transforms' memory whoever writes them; this floor shows that cost apart from what the tweens add.
struct TransformMove {
    engine::Transform* transform;
    engine::Vector3 from;
    engine::Vector3 to;
    float elapsed;
    float duration;
};

float NextElapsed(float elapsed, float duration) {
    return elapsed + 0.016f >= duration ? 0 : elapsed + 0.016f;
}

void PositionTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<PlainMove> plain(count, PlainMove{{0, 0, 0}, {1, 2, 3}, 0, 1, {0, 0, 0}});
    std::vector<TransformMove> direct;
    engine::Engine::Reset();
    for (int i = 0; i < count; ++i) {
        engine::Transform* transform = engine::GameObject::Create("Mover")->transform();
        tween::MoveLocal(transform, {1, 2, 3}, 1).SetLoops(tween::endlessLoops, tween::LoopType::Yoyo);
        direct.push_back({transform, {0, 0, 0}, {1, 2, 3}, 0, 1});
    }
    engine::Engine::Frame();
    Beside(
        state, count, [] { engine::Systems::Run(engine::Stage::AfterUpdate); },
        [&plain] {
            for (PlainMove& move : plain) {
                move.elapsed = NextElapsed(move.elapsed, move.duration);
                const float t = tween::EaseValue(tween::defaultEase, move.elapsed / move.duration);
                move.position = move.from + (move.to - move.from) * t;
            }
            benchmark::ClobberMemory();
        },
        [&direct] {
            for (TransformMove& move : direct) {
                move.elapsed = NextElapsed(move.elapsed, move.duration);
                const float t = tween::EaseValue(tween::defaultEase, move.elapsed / move.duration);
                move.transform->setLocalPosition(move.from + (move.to - move.from) * t);
            }
            benchmark::ClobberMemory();
        });
    engine::Engine::Reset();
}
BENCHMARK(PositionTweens)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("tweens")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
