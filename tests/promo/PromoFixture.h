#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/promoserver/PromoServer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "src/promo/ServerConnector.h"
#include "src/promo/VelmoriaManagers.h"
#include "tests/support/WaitFor.h"

namespace testing_support {

// Runs promotion tasks in tests.
class PromoHost : public engine::Behaviour {
    ENGINE_COMPONENT(PromoHost, engine::Behaviour)
};

// A fresh engine with the game's data, a state folder of the test's own and the local promotion server on
// a free port, which the connector talks to.
class PromoFixture : public ::testing::Test {
protected:
    static inline const std::filesystem::path kData = std::filesystem::path(PARK_SOURCE_DIR) / "data";

    void SetUp() override {
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        state_ =
            std::filesystem::temp_directory_path() / ("parkgame-promo-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(state_);
        saved_ = engine::Application::settings();
        engine::Application::Configure(engine::ApplicationSettings::ForFolders(kData.string(), state_.string()));
        engine::Resources::SetRoot(kData / "resources");
        parkgame::VelmoriaManagers::firstInit = true;
        parkgame::VelmoriaManagers::_instance.reset();
        parkgame::ServerConnector::setInActioning(false);
        StartServer(kData / "promoserver");
    }
    void TearDown() override {
        engine::Engine::Reset();
        server_->Stop();
        engine::Application::Configure(saved_);
        std::filesystem::remove_all(state_);
    }

    void StartServer(const std::filesystem::path& folder) {
        if (server_) {
            server_->Stop();
        }
        promoserver::ServerSettings settings;
        settings.dataFolder = folder.string();
        settings.connectorSettings = (kData / "promo" / "connector.json").string();
        server_ = std::make_unique<promoserver::PromoServer>(settings);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        parkgame::ServerConnector::LoadSettings(settings.connectorSettings);
        parkgame::ServerConnector::SetAddress(server_->address());
    }
    // A copy of the server's data whose reply `file` is replaced by `text`.
    std::filesystem::path ServerDataWith(const std::string& file, const std::string& text) {
        std::filesystem::path folder = state_ / "server";
        std::filesystem::create_directories(folder);
        std::filesystem::copy(kData / "promoserver", folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder / file) << text;
        return folder;
    }
    PromoHost* Host() {
        if (!host_) {
            host_ = engine::GameObject::Create("host")->AddComponent<PromoHost>();
        }
        return host_.get();
    }
    // A manager made as the template makes it; it starts in the next frame.
    parkgame::VelmoriaManagers* Manager() { return parkgame::VelmoriaManagers::Instance(); }
    static bool Until(const std::function<bool()>& condition, int frames = 3000) {
        return RunFramesUntil(condition, frames, 20);
    }
    // Frames without waiting between them, until the real time since start-up reaches `seconds`.
    static void RunUntilRealTime(double seconds) {
        while (engine::Time::realtimeSinceStartup() < seconds) {
            engine::Engine::RunFrames(1);
        }
    }

    std::filesystem::path state_;
    engine::ApplicationSettings saved_;
    std::unique_ptr<promoserver::PromoServer> server_;
    engine::Ref<PromoHost> host_;
};

} // namespace testing_support
