/*
 * Measures the time and heap allocations of the banner choice alone and of whole frames with promo
 * widgets on screen. Both benchmarks start from MakeForcedBanner, which resets the engine and
 * leaves the hub, the house manager and a banner component in the engine's shared state. The first
 * then calls the banner check directly, while the second adds games and widgets and steps the
 * engine. Frames are run before measuring, so that start-up work stays out of the figures.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdsSdk.h"
#include "src/promo/PromotInterstital.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/SDKBannerAdComponent.h"
#include "src/services/SDKManager.h"

namespace {

using parkgame::SDKBannerAdComponent;
using parkgame::SDKManager;

// The hub, the ads wrapper with its banner loaded, a ready house banner and a forcing banner component:
// the house banner holds the ads banner's place, so each frame runs the whole choice.
engine::GameObject* MakeForcedBanner() {
    // The library may call a benchmark function several times while it looks for an iteration
    // count, so the scene starts from a reset engine and preferences in memory.
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    engine::Engine::Reset();
    const std::string data = std::string(PARK_SOURCE_DIR) + "/data";
    engine::Application::Configure(engine::ApplicationSettings::ForFolders(data, "/tmp/parkgame-widgets-bench"));
    engine::Resources::SetRoot(data + "/resources");
    engine::Prefs::UseMemory();
    ads::AdsSdk::SetScript({});
    auto* house = engine::GameObject::Create("VelmoriaManagers")->AddComponent<parkgame::VelmoriaManagers>();
    // The manager is switched off and its flag and ready list are filled by hand, so the scene
    // needs no server.
    house->setEnabled(false);
    house->promotFlag->enable_promote_other = true;
    house->promotBannerResourceReadyGames.push_back(
        std::make_shared<parkgame::PromotResponseBodyGameInfoAndResource>());
    // Called for its effect; the result isn't used. The hub gets three frames before the banner
    // component appears.
    SDKManager::Instance();
    engine::Engine::RunFrames(3);
    auto* banner = engine::GameObject::Create("Shop")->AddComponent<SDKBannerAdComponent>();
    banner->promotBannerOption = SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner;
    engine::Engine::RunFrames(3);
    return banner->gameObject();
}

void BannerArbitrationFrame(benchmark::State& state) {
    engine::GameObject* special = MakeForcedBanner();
    // No engine frame runs here, so "allocations per frame" means per call of the check.
    bench::MeasureSteps(state, [special] { SDKManager::CheckPromotBannerState(special); });
}
BENCHMARK(BannerArbitrationFrame)->Unit(benchmark::kNanosecond);

engine::Ref<engine::GameObject> Child(const std::string& name, engine::Transform* parent) {
    auto object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>()->SetParent(parent, false);
    return object;
}

// The smallest card that can be filled: a name, one image slot with an icon and one video slot
// left at its defaults.
parkgame::PromotDetailFillItem* Card(engine::Transform* parent) {
    auto card = Child("Card", parent);
    auto* fill = card->AddComponent<parkgame::PromotDetailFillItem>();
    fill->gameName = Child("Name", card->transform())->AddComponent<engine::Text>();
    fill->imageInfos.resize(1);
    fill->imageInfos[0].image = Child("Icon", card->transform())->AddComponent<engine::Image>();
    fill->videoInfos.resize(1);
    return fill;
}

// Ten widgets of five cards each, showing ready games between their timed picks.
void WidgetsSteadyFrame(benchmark::State& state) {
    // The returned object isn't needed, but the banner stays in the scene, so its work is part of
    // the measured frame.
    MakeForcedBanner();
    auto* house = parkgame::VelmoriaManagers::_instance.get();
    for (int i = 0; i < 4; ++i) {
        auto game = std::make_shared<parkgame::PromotResponseBodyGameInfoAndResource>();
        game->game_id = std::to_string(i);
        house->promotInterstitialGames.push_back(game);
    }
    // Both lists share the same four game objects, so all games count as ready. A widget has five
    // cards, one more than there are games.
    house->promotInterstitialResourceReadyGames = house->promotInterstitialGames;
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 10; ++i) {
        auto object = Child("Widget", canvas->transform());
        auto* widget = object->AddComponent<parkgame::PromotInterstital>();
        widget->itemRoot = Child("Root", object->transform());
        widget->detailItem = Card(widget->itemRoot->transform());
        for (int j = 0; j < 4; ++j) {
            widget->additionDetailItems.emplace_back(Card(widget->itemRoot->transform()));
        }
    }
    // Lets the widgets start and fill their cards first, so that those allocations come before the
    // count begins.
    engine::Engine::RunFrames(40);
    bench::MeasureSteps(state, [] { engine::Engine::Frame(); });
}
BENCHMARK(WidgetsSteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
