#pragma once

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace parkgame::testing {

// A fresh engine and an empty preferences store for each test; the game data comes from the
// test's own resources folder unless the test asks for the game's.
class GameDataFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefs::UseMemory();
    }

    void UseShippedData() { engine::Resources::SetRoot(std::filesystem::path(PARK_SOURCE_DIR) / "data/resources"); }
    void WriteData(const std::string& text) { WriteFile("resources/gde_data.json", text); }
};

} // namespace parkgame::testing
