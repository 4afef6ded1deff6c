/*
 * Times the engine's core work: running updates, sending a message, instantiating a template, and
 * creating and destroying objects. The engine's state is global, so each benchmark calls
 * Engine::Reset before it builds its objects and again when it is done, and nothing carries over
 * to the next. The two frame benchmarks hand their step to bench::MeasureSteps, while the others
 * loop over the state themselves and pause the timer around work that is not to be counted. Three
 * small behaviours serve as the load.
 */
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Engine.h"

namespace {

// The smallest load for an update pass: the increment is all the work, so the time measured is
// mostly the engine's dispatch.
class Ticker : public engine::Behaviour {
    ENGINE_COMPONENT(Ticker, engine::Behaviour)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Receiver : public engine::Behaviour {
    ENGINE_COMPONENT(Receiver, engine::Behaviour)
public:
    int received = 0;
    // Registers Hit under the name that MessageToFiveComponents sends as a string. The two must
    // stay the same.
    static void Describe(engine::TypeBuilder<Receiver>& t) { t.op("Hit", &Receiver::Hit); }
    void Hit() { ++received; }
};

class Plain : public engine::Behaviour {
    ENGINE_COMPONENT(Plain, engine::Behaviour)
public:
    float value = 0;
    engine::Ref<engine::GameObject> link;
    // These names are the keys used under "fields" in the JSON of InstantiateTwentyObjects, so
    // renaming one means changing that text too.
    static void Describe(engine::TypeBuilder<Plain>& t) { t.field("value", &Plain::value).field("link", &Plain::link); }
};

// Update of 10 000 behaviours; the figure is the time per behaviour, and allocations per frame.
void UpdateDispatch(benchmark::State& state) {
    engine::Engine::Reset();
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    }
    // One whole frame runs first, so that work done only in an object's first frame stays out of
    // the measurement.
    engine::Engine::Frame();
    engine::World& world = engine::World::Get();
    // Runs the Update pass alone. SteadyFrame measures the same 10 000 objects with everything
    // else a frame does.
    bench::MeasureSteps(state, [&] { world.RunPass(engine::FramePass::Update); });
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Reset();
}
BENCHMARK(UpdateDispatch)->Unit(benchmark::kMicrosecond);

// A whole frame in steady state must not allocate either.
void SteadyFrame(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    }
    engine::Engine::RunFrames(2);
    bench::MeasureSteps(state, [&] { engine::Engine::Frame(); });
    engine::Engine::Reset();
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

void MessageToFiveComponents(benchmark::State& state) {
    engine::Engine::Reset();
    auto object = engine::GameObject::Create("Target");
    // Four components without a "Hit" op are added ahead of the one that has it, so the message
    // has to get past them.
    for (int i = 0; i < 4; ++i) {
        object->AddComponent<Plain>();
    }
    object->AddComponent<Receiver>();
    for (auto _ : state) {
        object->SendMessage("Hit");
    }
    engine::Engine::Reset();
}
BENCHMARK(MessageToFiveComponents);

void InstantiateTwentyObjects(benchmark::State& state) {
    engine::Engine::Reset();
    auto folder = std::filesystem::temp_directory_path() / "parkgame-bench-resources";
    std::filesystem::create_directories(folder);
    // Object 1 is the root. Objects 2 to 20 name it as their parent, and their link field refers
    // back to it, so each copy has 19 references to resolve within itself.
    std::string objects = R"({"id": 1, "name": "Root", "components": [{"type": "Plain", "fields": {"value": 1}}]})";
    for (int id = 2; id <= 20; ++id) {
        // The leading comma is right for every entry here, because object 1 is already in the
        // string.
        objects += ",{\"id\": " + std::to_string(id) + R"(, "name": "Part", "parent": 1, "transform": )" +
                   R"({"position": [1, 2, 3]}, "components": [{"type": "Plain", "fields": {"link": {"ref": 1}}}]})";
    }
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(folder / "Twenty.json") << "{\"objects\": [" << objects << "]}";
    engine::Resources::SetRoot(folder);
    auto tpl = engine::Resources::Load<engine::Template>("Twenty");
    for (auto _ : state) {
        auto instance = engine::Object::Instantiate(tpl);
        // Destroying the copy is not timed, but it has to happen in every iteration, or the world
        // would grow by 20 objects each time.
        state.PauseTiming();
        engine::Object::DestroyImmediate(instance);
        state.ResumeTiming();
    }
    engine::Engine::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(InstantiateTwentyObjects)->Unit(benchmark::kMicrosecond);

// Creating and destroying one object beside a number of live ones: the cost must not grow with them.
void CreateAndDestroyBeside(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("Resident");
    }
    for (auto _ : state) {
        // The object goes at once, so the number of live ones stays at the argument throughout the
        // run.
        engine::Object::DestroyImmediate(engine::GameObject::Create("Passing").get());
    }
    engine::Engine::Reset();
}
// Compare the two results: with 100 000 live objects the time should be close to that with none.
BENCHMARK(CreateAndDestroyBeside)->Arg(0)->Arg(100000)->ArgName("live")->Unit(benchmark::kMicrosecond);

// Unloading a scene of objects, each with a behaviour; the time per object must stay flat.
void UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Each iteration uses up its scene, so a new one is built with the timer paused and only
        // DestroyScene is timed.
        state.PauseTiming();
        engine::Engine::Reset();
        for (int i = 0; i < count; ++i) {
            engine::GameObject::Create("Part")->AddComponent<Ticker>();
        }
        state.ResumeTiming();
        engine::World::Get().DestroyScene(engine::World::Get().creationScene());
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Reset();
}
BENCHMARK(UnloadScene)->Arg(1000)->Arg(10000)->ArgName("objects")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
