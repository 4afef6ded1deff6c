/*
 * Drives the copy task and the path listing of a diagnostics panel against temporary folders, and
 * judges them by the log lines and the cached files. Ship puts a file where the panel reads, Copy
 * runs the task and returns its lines, and Cached names the place where a copy should land. The
 * application settings and the promotion cache are shared by the process, so the fixture redirects
 * them before the panel exists and restores them afterwards. Tests rely on the position of a line
 * in Copy's result, so a new log line in the task shifts their indexes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/time/Engine.h"
#include "src/promo/PromotCache.h"
#include "src/tools/promotest/LogApplicationPath.h"
#include "tests/support/WaitFor.h"

namespace {

namespace fs = std::filesystem;
using parkgame::LogApplicationPath;

// The diagnostics panel over a data and a state folder of the test's own, logging to the game log.
class DiagnosticsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // The process id and the test's name make the folder unique, so tests running side by side
        // do not delete each other's files.
        folder_ = fs::temp_directory_path() / ("parkgame-diagnostics-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data" / "streaming");
        saved_ = engine::Application::settings();
        engine::Application::Configure(
            engine::ApplicationSettings::ForFolders((folder_ / "data").string(), (folder_ / "state").string()));
        // Reset after the settings have changed, so that nothing kept from an earlier folder is
        // carried into this test.
        parkgame::PromotCache::Reset();
        panel = engine::GameObject::Create("Diagnostics")->AddComponent<LogApplicationPath>();
    }
    // The engine goes first, so the panel and its coroutines are gone before the settings change
    // back and the folder is deleted.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Application::Configure(saved_);
        parkgame::PromotCache::Reset();
        fs::remove_all(folder_);
    }
    // The name may hold folders, as in Video/a.mp4, which are created as needed. Shipping the same
    // name again replaces the content, and the stream closes at the end of its statement, so the
    // bytes are on disk when the method returns.
    void Ship(const std::string& name, const std::string& bytes) {
        fs::path file = folder_ / "data" / "streaming" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    fs::path Cached(const std::string& name) const { return fs::path(LogApplicationPath::CachesDir()) / name; }
    // Runs the copy task to its end and gives the panel's lines without their times.
    std::vector<std::string> Copy(std::vector<std::string> items) {
        panel->ItemPaths = std::move(items);
        engine::LogCapture log;
        panel->StartCoroutine(panel->TryToCacheItem());
        // The task spreads over frames, so frames are run until its closing line turns up in the
        // capture.
        EXPECT_TRUE(testing_support::RunFramesUntil([&] { return log.Contains("End ToCache Item Count:"); }));
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.lines()) {
            // Lines without the time marker are dropped. The others are cut in front of it, which
            // leaves text that is the same on each run.
            if (std::size_t time = line.text.find(" ->Time  "); time != std::string::npos) {
                lines.push_back(line.text.substr(0, time));
            }
        }
        return lines;
    }

    fs::path folder_;
    engine::ApplicationSettings saved_;
    engine::Ref<LogApplicationPath> panel;
};

TEST_F(DiagnosticsPanelTest, ACopyWithoutItemsWritesOnlyItsStartAndEnd) {
    EXPECT_EQ(Copy({}), (std::vector<std::string>{"Start ToCache Item Count:0", "End ToCache Item Count:0"}));
}

TEST_F(DiagnosticsPanelTest, ShippedFilesAreCopiedOnceUnderTheirNameAndKeptOnTheNextCopy) {
    Ship("Video/a.mp4", "first");
    std::vector<std::string> first = Copy({"Video/a.mp4"});
    // One start line, three lines for the item and one end line. The outcome of the write is the
    // item's third line, at index 3.
    ASSERT_EQ(first.size(), 5U);
    EXPECT_EQ(first[3], "Write ToCache File :" + Cached("a.mp4").string());
    Ship("Video/a.mp4", "second");
    std::vector<std::string> again = Copy({"Video/a.mp4"});
    ASSERT_EQ(again.size(), 5U);
    EXPECT_EQ(again[3], "Write ToCache File kept:" + Cached("a.mp4").string());
    // The shipped file now says "second", but the copy made first stays.
    EXPECT_EQ(engine::Files::ReadAllText(Cached("a.mp4").string()), "first");
}

TEST_F(DiagnosticsPanelTest, AFailedWriteOrDownloadIsALineAndTheTaskGoesOn) {
    Ship("blocked.mp4", "bytes");
    Ship("b.mp4", "bytes");
    // A folder where the file should go: the cache refuses to write over it.
    fs::create_directories(Cached("blocked.mp4"));
    engine::LogCapture errors;
    std::vector<std::string> lines = Copy({"blocked.mp4", "missing.mp4", "b.mp4"});
    // Start and end plus three lines for each of three items make 11. The items' last lines are at
    // 3, 6 and 9, so each outcome is read there.
    ASSERT_EQ(lines.size(), 11U);
    EXPECT_EQ(lines[3], "Write ToCache File Error:the file could not be written: blocked.mp4");
    EXPECT_TRUE(lines[6].starts_with("WebRequest Error:")) << lines[6];
    EXPECT_EQ(lines[9], "Write ToCache File :" + Cached("b.mp4").string());
}

TEST_F(DiagnosticsPanelTest, NamesLeavingTheShippedFolderAreRefusedUnread) {
    fs::create_directories(folder_ / "secret");
    std::ofstream(folder_ / "secret" / "key.txt") << "secret";
    std::vector<std::string> lines = Copy({"../secret/key.txt", (folder_ / "secret" / "key.txt").string()});
    // A refused name gives two lines instead of three: 1 + 2 * 2 + 1 = 6, with the refusals at 2
    // and 4.
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_TRUE(lines[2].starts_with("WriteItemToCache Refused:")) << lines[2];
    EXPECT_TRUE(lines[4].starts_with("WriteItemToCache Refused:")) << lines[4];
    EXPECT_FALSE(fs::exists(Cached("key.txt")));
}

TEST_F(DiagnosticsPanelTest, ShippedItemNames) {
    // Two dots count only as a whole path part, so a..b.mp4 passes. Backslashes separate parts
    // like slashes do, and rooted names, drive letters and the empty name are refused.
    const std::pair<std::string, bool> cases[] = {
        {"a.mp4", true},
        {"clips/a.mp4", true},
        {"a..b.mp4", true},
        {"..", false},
        {"../a.mp4", false},
        {"clips/../../a", false},
        {"clips\\..\\a", false},
        {"/etc/passwd", false},
        {"\\\\host\\share", false},
        {"C:\\clips\\a.mp4", false},
        {"", false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(LogApplicationPath::IsShippedItemName(name), safe) << name;
    }
}

TEST_F(DiagnosticsPanelTest, PathLinesHaveCaptionsThirtyThreeWide) {
    // Called once ahead of the capture, so that anything its first call may log stays out of the
    // five lines counted below.
    LogApplicationPath::CachesDir();
    engine::LogCapture log;
    panel->LogApplicationPathInfo();
    const std::string paths[] = {LogApplicationPath::CachesDir(), engine::Application::dataPath(),
                                 engine::Application::temporaryCachePath(), engine::Application::persistentDataPath(),
                                 engine::Application::streamingAssetsPath()};
    ASSERT_EQ(log.lines().size(), 5U);
    EXPECT_TRUE(log.lines()[0].text.starts_with(" Caculate CachesDir:             " + paths[0]));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log.lines()[i].level, engine::LogLevel::Error);
        // The path must begin at offset 33 in each line: the first caption has 20 characters and
        // is padded with 13 spaces.
        EXPECT_EQ(log.lines()[i].text.substr(33, paths[i].size()), paths[i]) << log.lines()[i].text;
    }
}

} // namespace
