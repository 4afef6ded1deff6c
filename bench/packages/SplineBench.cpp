/*
 * Times finding a point on a spline by distance, once for each value of the flag that
 * PositionAtDistance takes, on a road built in code.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "packages/spline/Spline.h"
#include "packages/spline/SplinePoint.h"

namespace {

// A road of 40 points, the size of the longest in the game's levels.
spline::Spline* Road() {
    auto object = engine::GameObject::Create("Road");
    object->SetActive(false);
    auto* road = object->AddComponent<spline::Spline>();
    for (int i = 0; i < 40; ++i) {
        auto point = engine::GameObject::Create("Point");
        point->transform()->SetParent(object->transform(), false);
        // Odd points are shifted sideways, which makes a zigzag: point 2 is at (20, 0, 0) and
        // point 3 at (30, 0, 6).
        point->transform()->setLocalPosition({i * 10.0f, 0, (i % 2) * 6.0f});
        point->AddComponent<spline::SplinePoint>();
    }
    object->SetActive(true);
    return road;
}

void PointAtDistance(benchmark::State& state) {
    engine::Engine::Reset();
    spline::Spline* road = Road();
    float distance = 0;
    // About 997 queries walk the whole road before the distance returns to 0, so the lookups are
    // spread along it and never ask beyond its length.
    const float step = road->length() / 997;
    for (auto _ : state) {
        benchmark::DoNotOptimize(road->PositionAtDistance(distance, state.range(0) != 0));
        distance += step;
        if (distance > road->length()) {
            distance = 0;
        }
    }
    engine::Engine::Reset();
}
BENCHMARK(PointAtDistance)->Arg(0)->Arg(1)->ArgName("exact");

} // namespace

BENCHMARK_MAIN();
