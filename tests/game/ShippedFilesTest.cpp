/*
 * Parses and builds the shipped object files one by one, and fails if one cannot be read, builds
 * nothing or logs a warning that names it. The paths are gathered from the source tree at run
 * time, so a newly added file is covered without a change here.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/scene/SceneDocument.h"
#include "engine/time/Engine.h"
#include "tests/services/ServicesFixture.h"

namespace parkgame::testing {
namespace {

// Every scene and template the game ships: files of objects under data/scenes and data/resources.
std::vector<std::filesystem::path> ShippedObjectFiles() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path data = std::filesystem::path(PARK_SOURCE_DIR) / "data";
    for (const char* folder : {"scenes", "resources"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                // A text search, not a parse, so a malformed object file is still listed and fails
                // in the test instead of being passed over.
                if (text.find("\"objects\"") != std::string::npos) {
                    files.push_back(entry.path());
                }
            }
        }
    }
    return files;
}

class ShippedFilesTest : public testing_support::ServicesFixture {};

TEST_F(ShippedFilesTest, EverySceneAndTemplateReadsAndBuildsWithoutAReport) {
    const std::vector<std::filesystem::path> files = ShippedObjectFiles();
    // Without this, an almost empty list would let the loop pass with hardly anything checked.
    ASSERT_GT(files.size(), 10u);
    for (const std::filesystem::path& file : files) {
        // Starts each file from a fresh engine, so objects built from the previous one cannot
        // affect it.
        engine::Engine::Reset();
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string source = file.filename().string();
        engine::LogCapture log;
        auto document = engine::SceneDocument::Parse(text, source);
        ASSERT_NE(document, nullptr) << source;
        EXPECT_TRUE(document->valid()) << source;
        EXPECT_FALSE(document->Build({}).empty()) << source;
        for (const engine::LogLine& line : log.lines()) {
            // Messages that do not contain the file's name are ignored.
            EXPECT_FALSE(line.level >= engine::LogLevel::Warning && line.text.find(source) != std::string::npos)
                << line.text;
        }
    }
}

} // namespace
} // namespace parkgame::testing
