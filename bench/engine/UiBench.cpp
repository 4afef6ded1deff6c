#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kElements = 500;

engine::RectTransform* AddRect(const std::string& name, engine::Transform* parent) {
    auto object = engine::GameObject::Create(name);
    static auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), {0, 0, 8, 8});
    object->AddComponent<engine::Image>()->setSprite(sprite);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetParent(parent, false);
    return rect;
}

// A screen-filling canvas with a panel that holds the elements.
engine::RectTransform* MakePanel() {
    engine::Engine::Reset();
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = AddRect("Panel", canvas->transform());
    panel->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    return panel;
}

// 500 cells of a flexible grid.
engine::RectTransform* MakeGrid() {
    engine::RectTransform* panel = MakePanel();
    auto* grid = panel->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->setCellSize({40, 20});
    grid->setSpacing({2, 2});
    for (int i = 0; i < kElements; ++i) {
        AddRect("Cell" + std::to_string(i), panel);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    return panel;
}

// A column of items, as a long scrolling list.
engine::RectTransform* MakeList(int count) {
    engine::RectTransform* panel = MakePanel();
    auto* column = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->setSpacing(2);
    column->setChildForceExpandHeight(false);
    for (int i = 0; i < count; ++i) {
        AddRect("Item" + std::to_string(i), panel);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    return panel;
}

// A column of rows of 10 (the row and 9 items), each row a layout of its own.
engine::RectTransform* MakeRows(int count) {
    engine::RectTransform* panel = MakePanel();
    panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->setSpacing(2);
    for (int row = 0; row < count / 10; ++row) {
        engine::RectTransform* line = AddRect("Row" + std::to_string(row), panel);
        line->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->setSpacing(2);
        for (int i = 0; i < 9; ++i) {
            AddRect("Item" + std::to_string(i), line);
        }
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    return panel;
}

// Every iteration changes the cell size, so that every cell moves and is resized.
void BM_LayoutGridOf500(benchmark::State& state) {
    engine::RectTransform* panel = MakeGrid();
    auto* grid = panel->gameObject()->GetComponent<engine::GridLayoutGroup>();
    float width = 40;
    bench::MeasureSteps(
        state,
        [&] {
            width = width == 40 ? 41 : 40;
            grid->setCellSize({width, 20});
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        },
        "allocations per pass");
    engine::Engine::Reset();
}
BENCHMARK(BM_LayoutGridOf500)->Unit(benchmark::kMicrosecond);

// Every iteration changes the spacing of the panel's column, so that every item moves.
void RebuildWithChangingSpacing(benchmark::State& state, engine::RectTransform* panel) {
    auto* column = panel->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    float spacing = 2;
    bench::MeasureSteps(
        state,
        [&] {
            spacing = spacing == 2 ? 3 : 2;
            column->setSpacing(spacing);
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        },
        "allocations per pass");
    engine::Engine::Reset();
}

void BM_LayoutListOf500(benchmark::State& state) {
    RebuildWithChangingSpacing(state, MakeList(kElements));
}
BENCHMARK(BM_LayoutListOf500)->Unit(benchmark::kMicrosecond);

// Ten times the items must take ten times as long, no more.
void BM_LayoutListOf5000(benchmark::State& state) {
    RebuildWithChangingSpacing(state, MakeList(10 * kElements));
}
BENCHMARK(BM_LayoutListOf5000)->Unit(benchmark::kMicrosecond);

// The rows' heights change with the spacing, so every item is resized too.
void BM_LayoutNestedRowsOf500(benchmark::State& state) {
    RebuildWithChangingSpacing(state, MakeRows(kElements));
}
BENCHMARK(BM_LayoutNestedRowsOf500)->Unit(benchmark::kMicrosecond);

void BM_LayoutNestedRowsOf5000(benchmark::State& state) {
    RebuildWithChangingSpacing(state, MakeRows(10 * kElements));
}
BENCHMARK(BM_LayoutNestedRowsOf5000)->Unit(benchmark::kMicrosecond);

// The topmost graphic under points spread over the grid; every graphic is tested each time.
void BM_HitTestOf500(benchmark::State& state) {
    MakeGrid();
    int step = 0;
    for (auto _ : state) {
        engine::Vector2 point{static_cast<float>((step * 37) % 1280), static_cast<float>((step * 53) % 720)};
        benchmark::DoNotOptimize(engine::EventSystem::RaycastTopmost(point));
        ++step;
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_HitTestOf500)->Unit(benchmark::kMicrosecond);

void BM_HitTestNestedRowsOf500(benchmark::State& state) {
    MakeRows(kElements);
    int step = 0;
    for (auto _ : state) {
        engine::Vector2 point{static_cast<float>((step * 37) % 1280), static_cast<float>((step * 53) % 720)};
        benchmark::DoNotOptimize(engine::EventSystem::RaycastTopmost(point));
        ++step;
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_HitTestNestedRowsOf500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
