/*
 * Times three tools on made-up data: compositing layered textures, searching a texture for its
 * extreme colours, and searching and culling a large tree of objects. Every benchmark resets the
 * engine, builds its scene before the measured loop, runs just the tool's calls inside it and
 * resets again at the end. Textures come from a seeded generator and objects from loop counters,
 * so two runs measure the same work.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Engine.h"
#include "src/tools/compositor/CompositeMap.h"
#include "src/tools/selector/GameObjectSelector.h"
#include "src/tools/selector/SelectorNameCondition.h"
#include "src/tools/selector/SelectorTagAndLayerCondition.h"
#include "src/tools/selector/SelectorTransformCondition.h"
#include "src/tools/viewers/ColorShow.h"

namespace {

constexpr int kSide = 1024;

// Fills the texture from a linear congruential generator whose unsigned arithmetic wraps by
// design. Seed 0 works too, because the added constant moves it off zero: its first value is
// 1013904223, which gives the bytes 60, 110 and 243.
std::shared_ptr<engine::Texture2D> Noise(int seed) {
    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(kSide * kSide));
    unsigned value = static_cast<unsigned>(seed) * 2654435761u;
    for (auto& pixel : pixels) {
        // The colour bytes are taken from the top 24 bits, since the low bits of such a generator
        // repeat after a few steps.
        value = value * 1664525u + 1013904223u;
        pixel = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                 static_cast<std::uint8_t>(value >> 8), 255};
    }
    texture->SetPixels32(pixels);
    return texture;
}

// Eight enabled layers, each with its own 1024 x 1024 mask and map, rendered into one output.
void CompositeEightLayers(benchmark::State& state) {
    engine::Engine::Reset();
    parkgame::CompositeMap map;
    for (int layer = 0; layer < 8; ++layer) {
        // Seeds 0 to 7 and 100 to 107 keep the sixteen textures distinct.
        parkgame::CompositeMapLayer entry(Noise(layer));
        entry.Map = Noise(layer + 100);
        // Eight layers over five values give 0, 1, 2, 3, 4, 0, 1, 2, so each operation is used at
        // least once, paired with the mask channel of the same number.
        entry.LayerOperation = static_cast<parkgame::CompositeMapLayer::eLayerOperation>(layer % 5);
        entry.MaskChannel = static_cast<parkgame::CompositeMapLayer::eMaskChannel>(layer % 5);
        map.Layers.push_back(entry);
    }
    for (auto _ : state) {
        map.Render();
    }
    engine::Engine::Reset();
}
BENCHMARK(CompositeEightLayers)->Unit(benchmark::kMillisecond);

// The reddest, bluest and greenest pixels of a 1024 x 1024 texture.
void ColorShowOfAMegapixel(benchmark::State& state) {
    engine::Engine::Reset();
    auto object = engine::GameObject::Create("Colours");
    auto* show = object->AddComponent<parkgame::ColorShow>();
    show->targetTexture = Noise(7);
    for (auto _ : state) {
        show->UpdateValue();
    }
    engine::Engine::Reset();
}
BENCHMARK(ColorShowOfAMegapixel)->Unit(benchmark::kMillisecond);

// A search over 10 000 objects under 100 groups, then five culls: parent words, self words, tags,
// layers and a transform rule.
void SearchAndFiveCulls(benchmark::State& state) {
    engine::Engine::Reset();
    auto root = engine::GameObject::Create("Root");
    // 100 groups of 99 items make 9 900 items, and with the groups themselves 10 000 objects below
    // the root.
    for (int group = 0; group < 100; ++group) {
        auto parent = engine::GameObject::Create(group % 2 == 0 ? "WallGroup" : "FenceGroup");
        parent->transform()->SetParent(root->transform());
        for (int item = 0; item < 99; ++item) {
            auto object = engine::GameObject::Create(item % 3 == 0 ? "BrickWall" : "Post");
            object->transform()->SetParent(parent->transform());
            object->setLayer(item % 4);
            object->setTag(item % 5 == 0 ? "Player" : "Untagged");
            object->transform()->setLocalPosition({0, static_cast<float>(item % 7), 0});
        }
    }
    auto* selector = root->AddComponent<parkgame::GameObjectSelector>();
    selector->Reset();
    auto* names = root->AddComponent<parkgame::SelectorNameCondition>();
    names->Reset();
    names->parentKeyWords = {"wall"};
    names->selfExceptWords = {"post"};
    auto* tags = root->AddComponent<parkgame::SelectorTagAndLayerCondition>();
    tags->Reset();
    tags->exceptTags = {"Player"};
    // Bit 3 stands for layer 3, which the loop above gave to items 3, 7, 11 and so on.
    tags->exceptLayers = 1 << 3;
    auto* transforms = root->AddComponent<parkgame::SelectorTransformCondition>();
    transforms->Reset();
    transforms->flag = 1;
    transforms->targetValue = 2;
    bench::MeasureSteps(
        state,
        [&] {
            // The search is part of the measured step, so the culls are timed along with it. The
            // three calls after it cover the five culls.
            selector->SearchType();
            names->CullResult();
            tags->CullResult();
            transforms->CullTranformLocalPositionY();
            benchmark::DoNotOptimize(selector->results.size());
        },
        "allocations per search");
    // Reports what the last step left, so a change in the outcome shows up beside the change in
    // time.
    state.counters["results"] = static_cast<double>(selector->results.size());
    engine::Engine::Reset();
}
BENCHMARK(SearchAndFiveCulls)->Unit(benchmark::kMicrosecond);

} // namespace

// Expands to main(), which makes this source a program of its own.
BENCHMARK_MAIN();
