/*
 * Times two costs of the promo code: fetching resource files over HTTP and parsing a large list
 * reply. For the first, DownloadSetup starts a server in this process, points ServerConnector at
 * it, creates the manager and runs frames until its flag request is over. An iteration then
 * empties the cache, asks the manager for one loader per resource and runs engine frames until all
 * have succeeded. The second builds its JSON text once and needs neither server nor manager.
 */
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/promoserver/PromoServer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Engine.h"
#include "src/promo/JsonCustom.h"
#include "src/promo/PromotCache.h"
#include "src/promo/ServerConnector.h"
#include "src/promo/VelmoriaManagers.h"

namespace {

namespace fs = std::filesystem;
using namespace parkgame;

constexpr int kFileCount = 100;
constexpr std::size_t kFileSize = 4096;

// A local server with 100 files of 4 KB and a manager whose flag is refused, so that only the benchmark's
// loaders download.
struct DownloadSetup {
    // The process id keeps two runs at the same time apart. A folder left behind under the same id
    // is removed by the constructor.
    fs::path folder = fs::temp_directory_path() / ("parkgame-promobench-" + std::to_string(::getpid()));
    std::unique_ptr<promoserver::PromoServer> server;
    std::vector<PromotResponseBodyResourceInfo> resources;
    VelmoriaManagers* manager = nullptr;

    // The order matters. The server must be running before the resource URLs are built from its
    // address, and the connector must know that address before the manager exists, because the
    // manager sends its flag request during the first frames.
    DownloadSetup() {
        engine::Debug::SetConsoleLevel(engine::LogLevel::None);
        fs::remove_all(folder);
        fs::create_directories(folder / "server" / "files");
        fs::path data = fs::path(PARK_SOURCE_DIR) / "data";
        for (const char* reply : {"enable.json", "message.json"}) {
            fs::copy_file(data / "promoserver" / reply, folder / "server" / reply);
        }
        // A fixed seed gives the same file contents, and so the same digests, in each run.
        std::mt19937 random(7);
        promoserver::ServerSettings settings;
        settings.dataFolder = (folder / "server").string();
        settings.connectorSettings = (data / "promo" / "connector.json").string();
        server = std::make_unique<promoserver::PromoServer>(settings);
        std::string error;
        if (!server->Start(error)) {
            throw std::runtime_error(error);
        }
        for (int i = 0; i < kFileCount; ++i) {
            std::string bytes(kFileSize, '\0');
            for (char& each : bytes) {
                // The generator yields 32 bits; the cast keeps the low eight.
                each = static_cast<char>(random());
            }
            std::string name = "file" + std::to_string(i) + ".bin";
            // The temporary stream is destroyed at the end of this statement, so the file is
            // flushed and closed before a loader can ask for it.
            std::ofstream(folder / "server" / "files" / name, std::ios::binary) << bytes;
            PromotResponseBodyResourceInfo info;
            info.resource_id = std::to_string(i);
            info.resource_type = PromotResourceType::InterstitialHouseAd;
            info.name = name;
            info.url = server->address() + "/files/" + name;
            info.md5 = engine::Digest::Md5Hex(bytes);
            resources.push_back(info);
        }
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        engine::Application::Configure(
            engine::ApplicationSettings::ForFolders(data.string(), (folder / "state").string()));
        ServerConnector::LoadSettings(settings.connectorSettings);
        ServerConnector::SetAddress(server->address());
        // Registered before the manager is created, so that its first flag request already meets
        // the wrong signature.
        server->AddFault({std::string(ServerConnector::getGamePromotFlagAPI), promoserver::Fault::WrongSignature, -1});
        manager = engine::GameObject::Create("manager")->AddComponent<VelmoriaManagers>();
        // Both conditions are needed. The connector may be idle because the request hasn't been
        // sent yet, and a request that the server has counted may still be waiting for its reply
        // here.
        while (server->CountReceived(ServerConnector::getGamePromotFlagAPI) == 0 || ServerConnector::inActioning()) {
            engine::Engine::RunFrames(1);
        }
    }
    // The engine goes first, while the server can still answer, then the server, and last the
    // folder that holds the server's files and the engine's state.
    ~DownloadSetup() {
        engine::Engine::Reset();
        server->Stop();
        fs::remove_all(folder);
    }
    // Deleting the files isn't enough: loaders left in `items` would still be at Success from the
    // last iteration, and AllLoaded reads exactly those.
    void EmptyCache() {
        for (const std::string& file : engine::Directories::GetFiles(PromotCache::CachesDir())) {
            engine::Files::Delete(file);
        }
        manager->items.clear();
    }
    // An empty list counts as loaded, so this tells something only after loaders have been
    // requested. A state other than Success counts as unfinished.
    bool AllLoaded() const {
        for (const PromotResourceInfoLoaderArray& array : manager->items) {
            for (const PromotLoader& loader : array.loaders) {
                if (loader->state != PromotResourceInfoLoaderState::Success) {
                    return false;
                }
            }
        }
        return true;
    }
};

// 100 files of 4 KB downloaded five at once, checked and written into an empty cache (target: 300 ms).
void BM_DownloadHundredFilesIntoAnEmptyCache(benchmark::State& state) {
    DownloadSetup setup;
    for (auto _ : state) {
        state.PauseTiming();
        setup.EmptyCache();
        state.ResumeTiming();
        // The manager gets pointers into `resources`, which isn't changed after construction, so
        // they stay valid through the frames below.
        for (const PromotResponseBodyResourceInfo& resource : setup.resources) {
            setup.manager->GetResourceLoader(true, &resource);
        }
        while (!setup.AllLoaded()) {
            engine::Engine::RunFrames(1);
        }
    }
}
// Wall time is the measure, since the CPU time of this thread would leave out the waiting for
// replies.
BENCHMARK(BM_DownloadHundredFilesIntoAnEmptyCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resource ids are g * 10 + r, so resource 2 of game 3 gets "32"; they stay unique up to ten
// resources a game. The resource type is r itself, 0 to 4 for five resources. `ext_games` is null,
// not an empty list.
std::string ReplyOfGames(int games, int resources) {
    std::string text = R"({"code":"0000","msg":"success","inner_games":[)";
    for (int g = 0; g < games; ++g) {
        text +=
            (g == 0 ? "" : ",") + std::string(R"({"name":"Game &amp; )") + std::to_string(g) + R"(","game_id":")" +
            std::to_string(g) + R"(","price":"","url":"https://play.google.com/store/apps/details?id=com.example.g)" +
            std::to_string(g) +
            R"(","interstitial":true,"install":"1000 - 5000","rating_value":4.5,"rating_count":"120","resources":[)";
        for (int r = 0; r < resources; ++r) {
            text += (r == 0 ? "" : ",") + std::string(R"({"resource_id":")") + std::to_string(g * 10 + r) +
                    R"(","resource_type":)" + std::to_string(r) +
                    R"(,"name":"picture.png","size":"4096","md5":"0123456789abcdef0123456789abcdef",)"
                    R"("url":"http://127.0.0.1:8090/files/picture.png"})";
        }
        text += "]}";
    }
    return text + R"(],"ext_games":null})";
}

// A list reply of 500 games with 5 resources each, read and fixed (target: 10 ms).
void BM_ParseAndFixAReplyOfFiveHundredGames(benchmark::State& state) {
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
    std::string text = ReplyOfGames(500, 5);
    for (auto _ : state) {
        // Parsed anew in each iteration, so that the fix starts from an unfixed reply.
        auto reply = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(text);
        reply->CheckAndFixNullError();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseAndFixAReplyOfFiveHundredGames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
