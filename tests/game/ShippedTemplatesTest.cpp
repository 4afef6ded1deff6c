/*
 * Walks the shipped resource folder, loads the JSON files that hold an "objects" entry as
 * templates and fails on a load that returns nothing or logs a warning or worse, with the
 * template's path in the trace.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "tests/game/GameDataFixture.h"

namespace parkgame::testing {
namespace {

using ShippedTemplatesTest = GameDataFixture;

// Every template the game ships reads without a report: its objects, fields, references and the
// templates it places.
TEST_F(ShippedTemplatesTest, EveryTemplateReadsCleanly) {
    UseShippedData();
    const std::filesystem::path root = engine::Resources::root();
    int templates = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path());
        const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
        if (!document.is_object() || !document.contains("objects")) {
            continue; // materials, data tables and settings
        }
        // Resources::Load takes a path relative to the root, with forward slashes and no
        // extension: root/a/b.json is loaded as "a/b".
        std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_TRUE(engine::Resources::Load<engine::Template>(path));
        for (const engine::LogLine& line : log.lines()) {
            EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
        }
        ++templates;
    }
    // An empty or misplaced root would leave the loop with nothing to check and the test would
    // pass, so a minimum count is required.
    EXPECT_GT(templates, 40);
}

} // namespace
} // namespace parkgame::testing
