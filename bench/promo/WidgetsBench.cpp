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
#include "packages/ads/AdsSdk.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/SDKBannerAdComponent.h"
#include "src/services/SDKManager.h"

namespace {

using parkgame::SDKBannerAdComponent;
using parkgame::SDKManager;

// The hub, the ads wrapper with its banner loaded, a ready house banner and a forcing banner component:
// the house banner holds the ads banner's place, so each frame runs the whole choice.
engine::GameObject* MakeForcedBanner() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    engine::Engine::Reset();
    const std::string data = std::string(PARK_SOURCE_DIR) + "/data";
    engine::Application::Configure(engine::ApplicationSettings::ForFolders(data, "/tmp/parkgame-widgets-bench"));
    engine::Resources::SetRoot(data + "/resources");
    engine::Prefs::UseMemory();
    ads::AdsSdk::SetScript({});
    auto* house = engine::GameObject::Create("VelmoriaManagers")->AddComponent<parkgame::VelmoriaManagers>();
    house->setEnabled(false);
    house->promotFlag->enable_promote_other = true;
    house->promotBannerResourceReadyGames.push_back(
        std::make_shared<parkgame::PromotResponseBodyGameInfoAndResource>());
    SDKManager::Instance();
    engine::Engine::RunFrames(3);
    auto* banner = engine::GameObject::Create("Shop")->AddComponent<SDKBannerAdComponent>();
    banner->promotBannerOption = SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner;
    engine::Engine::RunFrames(3);
    return banner->gameObject();
}

void BannerArbitrationFrame(benchmark::State& state) {
    engine::GameObject* special = MakeForcedBanner();
    bench::MeasureSteps(state, [special] { SDKManager::CheckPromotBannerState(special); });
}
BENCHMARK(BannerArbitrationFrame)->Unit(benchmark::kNanosecond);

} // namespace
BENCHMARK_MAIN();
