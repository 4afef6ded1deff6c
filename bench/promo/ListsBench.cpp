#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/PromotMoregames.h"
#include "src/promo/PromotVideoPlayer.h"
#include "src/promo/VelmoriaManagers.h"

namespace {

using namespace parkgame;

// A manager that does not run, holding an icon that is already loaded for each of `count` games.
PromotGameList MakeGames(int count) {
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    engine::Engine::Reset();
    const std::string data = std::string(PARK_SOURCE_DIR) + "/data";
    engine::Application::Configure(engine::ApplicationSettings::ForFolders(data, "/tmp/parkgame-lists-bench"));
    engine::Resources::SetRoot(data + "/resources");
    engine::Prefs::UseMemory();
    VelmoriaManagers::firstInit = false;
    auto* manager = engine::GameObject::Create("VelmoriaManagers")->AddComponent<VelmoriaManagers>();
    manager->setEnabled(false);
    VelmoriaManagers::_instance = manager;
    manager->promotFlag->enable_promote_other = true;
    manager->minSendEventOffsetTime = 1e9f;
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4));
    PromotLoaderList& icons = PromotResourceInfoLoaderArray::GetLoaders(manager->items, PromotResourceType::Icon);
    PromotGameList games;
    for (int index = 0; index < count; ++index) {
        auto game = std::make_shared<PromotResponseBodyGameInfoAndResource>();
        game->game_id = std::to_string(500 + index);
        game->name = "Game " + game->game_id;
        PromotResponseBodyResourceInfo icon;
        icon.resource_id = game->game_id + "1";
        icon.resource_type = PromotResourceType::Icon;
        game->resources.push_back(icon);
        auto loader = std::make_shared<PromotResourceInfoLoader>(icon);
        loader->state = PromotResourceInfoLoaderState::Success;
        loader->_sprite = sprite;
        icons.push_back(loader);
        games.push_back(game);
    }
    return games;
}

// A game whose short video is cached: the test clip with its sound track.
PromotGame VideoGame() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    auto game = std::make_shared<PromotResponseBodyGameInfoAndResource>();
    game->game_id = "900";
    game->name = "Clip game";
    PromotResponseBodyResourceInfo clip;
    clip.resource_id = "9004";
    clip.resource_type = PromotResourceType::ShortVideo;
    game->resources.push_back(clip);
    auto loader = std::make_shared<PromotResourceInfoLoader>(clip);
    loader->state = PromotResourceInfoLoaderState::Success;
    loader->_filePath = std::string(PARK_SOURCE_DIR) + "/data/streaming/Video/pattern_h264_audio.mp4";
    PromotResourceInfoLoaderArray::GetLoaders(manager->items, PromotResourceType::ShortVideo).push_back(loader);
    return game;
}

// The more-games window on its tab of other games.
PromotScrollList* OpenWindowOnOtherGames() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    manager->OpenPromotMoreGames(false);
    engine::Engine::RunFrames(2);
    PromotMoregames* window = manager->currentPromotMoregames.get();
    window->OnTapClick(window->taps[1].tapButton.get());
    engine::Engine::RunFrames(30);
    return window->taps[1].scrollList.get();
}

// Refilling a list of 200 cards whose pool is already made: every card filled again, 200 impressions queued.
void RefillWarmList(benchmark::State& state) {
    PromotGameList games = MakeGames(200);
    PromotScrollList* list = OpenWindowOnOtherGames();
    list->SetInfos(&games);
    engine::Engine::RunFrames(2);
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    for (auto _ : state) {
        list->SetInfos(&games);
        state.PauseTiming();
        manager->currentDisplayedEventIds.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(RefillWarmList)->Unit(benchmark::kMicrosecond);

// The open window with 100 cards and four video cards playing a looping clip, and the paged panel turning by
// itself every 3 s of real time. On the wall clock (argument 1) a frame takes only the pictures that are due;
// on the virtual clock (0) every frame is 1/60 s long and also waits for each due picture.
void OpenWindowSteadyFrame(benchmark::State& state) {
    PromotGameList games = MakeGames(100);
    engine::Time::UseWallClock(state.range(0) == 1);
    PromotScrollList* list = OpenWindowOnOtherGames();
    list->SetInfos(&games);
    PromotGame clipGame = VideoGame();
    auto card = engine::Resources::Load<engine::Template>("UI/PromotVideoCard");
    std::vector<PromotVideoPlayer*> videos;
    for (int index = 0; index < 4; ++index) {
        engine::Ref<engine::GameObject> made = engine::Object::Instantiate(card, list->transform(), false);
        made->GetComponent<PromotDetailFillItem>()->FillInfo(clipGame);
        videos.push_back(made->GetComponentInChildren<PromotVideoPlayer>());
    }
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    panel->DisplayGameList();
    engine::Engine::RunFrames(2);
    PromotGameList featured(games.begin(), games.begin() + 9);
    panel->GetComponentInChildren<PromotScrollList>()->SetInfos(&featured);
    engine::Engine::RunFrames(400);
    for (int wait = 0; wait < 100000 && !videos.back()->isPlaying(); ++wait) {
        engine::Engine::Frame();
    }
    if (list->count() != 100 || !panel->InShowingPromotMoregameList() || !videos.back()->isPlaying()) {
        state.SkipWithError("the window, its videos or the panel do not show");
        return;
    }
    bench::MeasureSteps(state, [] { engine::Engine::Frame(); });
    engine::Time::UseWallClock(false);
    engine::Engine::Reset();
}
BENCHMARK(OpenWindowSteadyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
