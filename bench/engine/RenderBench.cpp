#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"

namespace {

class Counter : public engine::Behaviour {
    ENGINE_COMPONENT(Counter, engine::Behaviour)
public:
    int changes = 0;
    void OnBecameVisible() override { ++changes; }
    void OnBecameInvisible() override { ++changes; }
};

// 1 000 boxes on a grid around a camera, about a third of them in its view, half on a layer culled
// at a distance, the others under parents; then one frame's visibility test of all of them.
void VisibilityOfThousandRenderers(benchmark::State& state) {
    engine::Engine::Reset();
    auto eye = engine::GameObject::Create("Eye");
    eye->setTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->layerCullDistances[9] = 40;
    auto cube = engine::Resources::Load<engine::Mesh>("Cube");
    auto parent = engine::GameObject::Create("Block");
    for (int i = 0; i < 1000; ++i) {
        auto box = engine::GameObject::Create("Box");
        box->transform()->setPosition({static_cast<float>(i % 40 - 20) * 3, 0, static_cast<float>(i / 40 - 5) * 6});
        box->setLayer(i % 2 == 0 ? 0 : 9);
        if (i % 4 == 0) {
            box->transform()->SetParent(parent->transform());
        }
        box->AddComponent<engine::MeshFilter>()->setSharedMesh(cube);
        box->AddComponent<engine::MeshRenderer>();
        box->AddComponent<Counter>();
    }
    engine::Engine::RunFrames(2);
    bench::MeasureSteps(state, [&] { engine::Visibility::Run(); });
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Engine::Reset();
}
BENCHMARK(VisibilityOfThousandRenderers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
