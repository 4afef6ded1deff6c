#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/tools/sdktest/ScrollableText.h"

namespace {

constexpr int kConsoleLines = 10000;
// Appends between two refills of the console, so that it stays near its size.
constexpr int kAppendsPerRefill = 1000;

const std::string kLine = "IronSourceAdsManagers.BannerAdLoadedEvent:Top,SmartBanner --> Time:12.345678";

// The console of the SDK test scene: 620 units wide at font size 14 and half an em a character, 88 characters a
// line, so the wrapper's lines fit on one.
parkgame::ScrollableText* MakeConsole() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* area = engine::GameObject::Create("Console");
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->setSizeDelta({620, 140});
    auto* text = area->AddComponent<engine::Text>();
    text->setFontSize(14);
    text->richText = true;
    auto* console = area->AddComponent<parkgame::ScrollableText>();
    console->textCompoment = text;
    console->fontSizeScale = {0.5f, 1};
    engine::Engine::RunFrames(1);
    return console;
}

void Fill(parkgame::ScrollableText& console) {
    console.ClearMessage();
    for (int line = 0; line < kConsoleLines; ++line) {
        console.Append(kLine);
    }
}

// One line appended to a console that holds 10 000 (up to 1 000 more before it is filled again).
void AppendOneLine(benchmark::State& state) {
    engine::Engine::Reset();
    parkgame::ScrollableText* console = MakeConsole();
    Fill(*console);
    int sinceRefill = 0;
    for (auto _ : state) {
        console->Append(kLine);
        if (++sinceRefill == kAppendsPerRefill) {
            state.PauseTiming();
            Fill(*console);
            sinceRefill = 0;
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = static_cast<double>(console->messages.size());
    engine::Engine::Reset();
}
BENCHMARK(AppendOneLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
