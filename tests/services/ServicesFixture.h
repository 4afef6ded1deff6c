#pragma once

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "packages/ads/AdsSdk.h"
#include "packages/analytics/Analytics.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// A fresh run with the game's own resources, empty preferences, a state folder of the test's own, and an ads
// SDK whose ads fill in the next frame.
class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedSettings_ = engine::Application::settings();
        engine::Application::Configure(engine::ApplicationSettings::ForFolders(std::string(PARK_SOURCE_DIR) + "/data",
                                                                               (folder_ / "state").string()));
        engine::Resources::SetRoot(std::string(PARK_SOURCE_DIR) + "/data/resources");
        engine::Prefs::UseMemory();
        ads::AdsSdk::SetScript({});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Application::Configure(savedSettings_);
    }

    static std::vector<std::string> SentEvents() {
        std::vector<std::string> names;
        for (const analytics::LoggedEvent& event : analytics::Analytics::events()) {
            names.push_back(event.name);
        }
        return names;
    }

    engine::ApplicationSettings savedSettings_;
};

} // namespace testing_support
