/*
 * Plays whole game sessions from input scripts without a display and checks their logs. ExpectRun
 * starts the game on an empty state folder, captures what it logs, then looks for the given
 * fragments in order and for warnings or exceptions. The tests differ only in start scene, script
 * and expected fragments.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/parkgame/Runner.h"
#include "engine/log/Debug.h"
#include "engine/time/Engine.h"

namespace {

namespace fs = std::filesystem;

// The shipped headless runs, each on a fresh state folder, checked for the order of what they log.
class HeadlessRunsTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Engine::Reset();
        fs::remove_all(State());
    }
    // The process id keeps test processes running side by side out of each other's state.
    static fs::path State() { return fs::temp_directory_path() / ("parkgame-runs-" + std::to_string(::getpid())); }
    // Runs the game and expects the fragments in this order in its log.
    void ExpectRun(const std::string& scene, const std::string& input, const std::vector<std::string>& inOrder) {
        // Saved progress would change the outcome, such as which day the daily bonus pays for.
        fs::remove_all(State());
        parkgame::RunOptions options;
        options.dataFolder = std::string(PARK_SOURCE_DIR) + "/data";
        options.stateFolder = State().string();
        options.inputScript = std::string(PARK_SOURCE_DIR) + "/data/input/" + input;
        options.seconds = 60;
        // An empty name leaves the start scene at the default of RunOptions.
        if (!scene.empty()) {
            options.scene = scene;
        }
        options.logLevel = engine::LogLevel::None;
        // Has to exist before Run, as the checks below read the lines it collected.
        engine::LogCapture log;
        ASSERT_EQ(parkgame::Run(options), 0) << input;
        std::size_t from = 0;
        for (const std::string& fragment : inOrder) {
            std::size_t found = from;
            while (found < log.lines().size() && log.lines()[found].text.find(fragment) == std::string::npos) {
                ++found;
            }
            ASSERT_LT(found, log.lines().size()) << input << ": \"" << fragment << "\" not logged after line " << from;
            // Moving past the match means a fragment listed twice needs two separate lines, like
            // the Loading scene in the tour.
            from = found + 1;
        }
        // Lines of level Error are not rejected here.
        for (const engine::LogLine& line : log.lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Warning) << input << ": " << line.text;
            EXPECT_NE(line.level, engine::LogLevel::Exception) << input << ": " << line.text;
        }
    }
    // The fragments of a file of expected lines, one a line, as scripts/check-log-order reads them.
    static std::vector<std::string> ExpectedLines(const std::string& name) {
        std::ifstream file(fs::path(PARK_SOURCE_DIR) / "data" / "input" / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            // An empty fragment would match whatever line comes next and use it up.
            if (!line.empty()) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(HeadlessRunsTest, TheTourPlaysFromTheSplashToTheExitDialog) {
    ExpectRun("", "tour.json",
              {"Scene Splash (build index 0) loaded", "Scene Cover (build index 1) loaded",
               "Scene Loading (build index 2) loaded", "Scene Garage (build index 3) loaded",
               "DailyBonus: day 1 pays 100 coins", "Scene LevelSelect (build index 4) loaded",
               "Scene Loading (build index 2) loaded", "Scene ingame (build index 9) loaded", "Input: key Escape",
               "ExitGame.QuitGame"});
}

// The refused purchase and the locked car must not be logged as warnings, or ExpectRun would fail
// the run.
TEST_F(HeadlessRunsTest, TheGarageBuysUpgradesRefusesAndPlays) {
    ExpectRun("Garage", "garage.json",
              {"DailyBonus: day 1 pays 100 coins", "ItemBuyButton: car1_Paint2 unlocked",
               "Garage: car1 upgraded to level 1", "BuyCarYes: 200 coins do not pay 3000",
               "Garage.Play: the car car2 is locked", "ItemBuyButton: car1_Wheel2 unlocked",
               "Scene LevelSelect (build index 4) loaded"});
}

TEST_F(HeadlessRunsTest, TheDevelopmentSceneGoesThroughTheLoadingSceneToTheExitDialog) {
    ExpectRun("Develop", "develop.json",
              {"Scene Develop (build index 6) loaded", "Scene Loading (build index 2) loaded", "ExitGame.QuitGame"});
}

TEST_F(HeadlessRunsTest, TheSdkTestSceneDrivesTheAdsTheHubTheBannersAndTheDialogs) {
    std::vector<std::string> expected = ExpectedLines("sdktest.expected");
    // A file that cannot be opened gives an empty list, with which the order check would pass
    // without testing anything.
    ASSERT_FALSE(expected.empty());
    ExpectRun("SDKTest", "sdktest.json", expected);
}

} // namespace
