/*
 * Runs the game in the test process through parkgame::Run and judges it by its exit code and by
 * what it writes to standard error. Options() describes a three-frame run on the shipped data, and
 * each case changes a fresh copy of it. SetUp lays out a scratch folder with the damaged inputs;
 * TearDown resets the engine before that folder is removed.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/parkgame/Runner.h"
#include "engine/time/Engine.h"

namespace {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap apart. Tests of one process share the path,
        // so leftovers are removed first.
        folder_ = fs::temp_directory_path() / ("parkgame-runner-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "broken" / "scenes");
        std::ofstream(folder_ / "broken" / "scenes" / "build.json") << R"({"scenes": ["Broken"]})";
        // Broken is in the build list, so the start gets past the list and fails on this file,
        // where a name is a number. The temporary stream closes at the end of the statement, so
        // the file is complete before a test reads it.
        std::ofstream(folder_ / "broken" / "scenes" / "Broken.json") << R"({"objects": [{"id": 1, "name": 5}]})";
        std::ofstream(folder_ / "afile") << "";
    }
    void TearDown() override {
        engine::Engine::Reset();
        fs::remove_all(folder_);
    }
    parkgame::RunOptions Options() const {
        parkgame::RunOptions options;
        options.dataFolder = std::string(PARK_SOURCE_DIR) + "/data";
        options.stateFolder = (folder_ / "state").string();
        options.frames = 3;
        options.logLevel = engine::LogLevel::None;
        return options;
    }
    fs::path folder_;
};

TEST_F(RunnerTest, RefusesWhatCannotRunWithAnErrorAndANonZeroExit) {
    struct Case {
        const char* name;
        std::function<void(parkgame::RunOptions&)> change;
    };
    // The cases about seconds clear frames first, since Options() sets it to 3; seconds is then
    // the only limit given.
    const std::vector<Case> cases = {
        {"negative frames", [](auto& options) { options.frames = -1; }},
        {"negative seconds", [](auto& options) { options.frames.reset(), options.seconds = -1; }},
        {"seconds not a number",
         [](auto& options) { options.frames.reset(), options.seconds = std::numeric_limits<double>::quiet_NaN(); }},
        {"endless seconds",
         [](auto& options) { options.frames.reset(), options.seconds = std::numeric_limits<double>::infinity(); }},
        {"missing data folder", [this](auto& options) { options.dataFolder = (folder_ / "none").string(); }},
        {"empty data folder", [](auto& options) { options.dataFolder.clear(); }},
        {"empty state folder", [](auto& options) { options.stateFolder.clear(); }},
        {"state names a file", [this](auto& options) { options.stateFolder = (folder_ / "afile").string(); }},
        {"state below a file", [this](auto& options) { options.stateFolder = (folder_ / "afile" / "x").string(); }},
        {"scene outside the build list", [](auto& options) { options.scene = "Nowhere"; }},
        {"scene that fails to load", [this](auto& options) { options.dataFolder = (folder_ / "broken").string(); }},
        {"missing input script", [this](auto& options) { options.inputScript = (folder_ / "none.json").string(); }},
    };
    for (const Case& each : cases) {
        // Fresh options for each case, so that one case's damage cannot cause the next one's
        // failure.
        parkgame::RunOptions options = Options();
        each.change(options);
        ::testing::internal::CaptureStderr();
        int code = parkgame::Run(options);
        std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(code, 0) << each.name;
        EXPECT_NE(error.find("parkgame: "), std::string::npos) << each.name << ": " << error;
    }
}

TEST_F(RunnerTest, AStartSceneIsNamedOrGivenAsItsFile) {
    // The path form keeps its leading data/ although dataFolder already ends in it.
    for (const char* scene : {"CarDemo", "data/scenes/CarDemo.json"}) {
        parkgame::RunOptions options = Options();
        options.scene = scene;
        EXPECT_EQ(parkgame::Run(options), 0) << scene;
    }
}

} // namespace
