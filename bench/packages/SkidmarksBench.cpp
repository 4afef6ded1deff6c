#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Engine.h"
#include "packages/carcontroller/Skidmarks.h"

namespace {

// A full ring of 1 024 sections in four strips round a circle, one more section each frame: a whole
// frame, whose cost is the mesh update after the frame's updates, as the car demo makes it while a tyre slides.
void SkidmarksFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::GameObject* object = engine::GameObject::Create("Marks").get();
    object->AddComponent<engine::MeshFilter>();
    auto* marks = object->AddComponent<carcontroller::Skidmarks>();
    const engine::Vector3 up{0, 1, 0};
    int last[4] = {-1, -1, -1, -1};
    int step = 0;
    auto add = [&] {
        const int strip = step % 4;
        const float angle = static_cast<float>(step) * 0.01f;
        const float radius = 20 + static_cast<float>(strip);
        last[strip] =
            marks->AddSkidMark({radius * std::cos(angle), 0, radius * std::sin(angle)}, up, 0.8f, last[strip]);
        ++step;
    };
    for (int i = 0; i < 2 * marks->maxMarks; ++i) {
        add();
    }
    engine::Engine::Frame();
    bench::MeasureSteps(state, [&] {
        add();
        engine::Engine::Frame();
    });
    benchmark::DoNotOptimize(marks->mesh()->vertexCount());
    engine::Engine::Reset();
}
BENCHMARK(SkidmarksFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
