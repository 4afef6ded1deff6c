/*
 * Times two user-interface paths: a whole engine frame over a populated menu, and showing tweens
 * by name among a thousand. Both start from a reset engine and build their objects before timing.
 * The menu frame is measured through MeasureSteps, while the tween benchmark keeps its own loop
 * because it has to clear started tweens now and then with the clock stopped.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "packages/tween/Tweens.h"
#include "src/ui/widget/MainBackButton.h"
#include "src/ui/widget/UITween.h"
#include "src/ui/widget/WidgetButton.h"
#include "src/ui/widget/WidgetConflictDetect.h"
#include "src/ui/widget/WidgetManager.h"

namespace {

using parkgame::Orvane::Widget::UITween;
using parkgame::Orvane::Widget::Widget;
using parkgame::Orvane::Widget::WidgetManager;
using parkgame::Orvane::Widget::WidgetName;

// Parents the object through the RectTransform it has just added, and returns a handle so that the
// caller can add components to it.
engine::Ref<engine::GameObject> Child(const std::string& name, engine::Transform* parent) {
    auto object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>()->SetParent(parent, false);
    return object;
}

// A menu scene: 20 panel buttons with state pictures, 10 conflict detectors, a back button that
// checks whether it is needed, and a stack of 5 open panels.
void MakeMenu() {
    engine::Engine::Reset();
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->setTag("Parent");
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<WidgetManager>();
    // The list gives the order of the panel stack, with LevelSelectPanel pushed last, and is also
    // the pool for index % 5 below: each id goes to four of the 20 buttons and two of the 10
    // detectors.
    const WidgetName ids[] = {WidgetName::TopBar, WidgetName::ShopPanle, WidgetName::SettingPanel,
                              WidgetName::DailyPanel, WidgetName::LevelSelectPanel};
    for (WidgetName id : ids) {
        auto panel = Child("Panel", canvas->transform());
        panel->AddComponent<engine::CanvasGroup>();
        panel->AddComponent<UITween>();
        auto* widget = panel->AddComponent<Widget>();
        widget->m_id = id;
        // The stack is filled directly, so the panels count as open without going through the
        // manager's own way of opening them.
        manager->m_stack.emplace_back(widget);
    }
    for (int index = 0; index < 20; ++index) {
        auto object = Child("Button" + std::to_string(index), canvas->transform());
        Child("SelectedImage", object->transform());
        auto* state = object->AddComponent<parkgame::ThreeStateButton>();
        state->Reset();
        auto* button = object->AddComponent<parkgame::WidgetButton>();
        button->widgetStateItem = state;
        button->widgetData.id = ids[index % 5];
    }
    for (int index = 0; index < 10; ++index) {
        auto* detector = Child("Detector", canvas->transform())->AddComponent<parkgame::WidgetConflictDetect>();
        detector->conflictWidgets = {ids[index % 5], WidgetName::None};
        detector->setActiveItems.push_back(Child("Item", canvas->transform()));
    }
    auto back = Child("Back", canvas->transform());
    auto* backButton = back->AddComponent<parkgame::MainBackButton>();
    backButton->backButton = back->AddComponent<engine::Button>();
    backButton->checkifNeedItem = true;
    backButton->conflitItems.push_back(Child("Home", canvas->transform()));
    // Runs a few frames before timing begins, so that work done only on the first frames stays out
    // of the measurement.
    engine::Engine::RunFrames(3);
}

void MenuFrame(benchmark::State& state) {
    MakeMenu();
    bench::MeasureSteps(state, [] { engine::Engine::Frame(); });
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

// 1 000 registered tweens of which 10 bear the name shown.
void ShowByName(benchmark::State& state) {
    engine::Engine::Reset();
    for (int index = 0; index < 1000; ++index) {
        auto* tween = engine::GameObject::Create("Tween")->AddComponent<UITween>();
        tween->tweenType = UITween::UITweenType::uiScale;
        // Indices 0, 100 and so on up to 900 get the shared name. The others get names of their
        // own, such as Other1, so the lookup has 990 entries to pass over.
        tween->tweenName = index % 100 == 0 ? "Menu" : "Other" + std::to_string(index);
    }
    int shown = 0;
    for (auto _ : state) {
        UITween::ShowTween("Menu", true);
        // With ten matches a call, 100 calls show 1 000 tweens. Clearing them at that point keeps
        // the running set from growing with the iteration count, and the pause keeps the clearing
        // out of the result.
        if (++shown % 100 == 0) {
            state.PauseTiming();
            tween::KillAll();
            state.ResumeTiming();
        }
    }
    // Clears what the last incomplete hundred left: after 250 iterations, the tweens of 50 calls.
    tween::KillAll();
}
BENCHMARK(ShowByName)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
