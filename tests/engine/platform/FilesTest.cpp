/*
 * These tests run the file and folder helpers against the real file system, inside a folder of
 * their own for each test. They cover round trips of content and times, a write that fails
 * halfway, and a table of calls that must fail by return value and one logged error, without
 * throwing. The failure table needs the file and the folder made at its start, since many of its
 * cases run into one of them.
 */
#include "engine/platform/Files.h"
#include "engine/platform/Directories.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"

namespace {

using engine::Directories;
using engine::Files;

// A fresh folder per test, removed afterwards.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests in this fixture do not meet each other's
        // files.
        root_ = std::filesystem::path(testing::TempDir()) /
                ("platform-files-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended early may have left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

    std::filesystem::path root_;
};

TEST_F(FilesTest, WritesReadsAndDeletes) {
    // Zero bytes at the start and in the middle show that the content is not cut off as a C string
    // would be.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xff, 0, 'x'};
    // Neither of the two folders exists yet, so the write has to create them.
    const std::string file = Path("deep/er/data.bin");
    ASSERT_TRUE(Files::WriteAllBytes(file, bytes));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(Files::ReadAllBytes(file), bytes);

    ASSERT_TRUE(Files::WriteAllText(file, "replaced"));
    EXPECT_EQ(Files::ReadAllText(file), "replaced");
    // Writing nothing must still empty the file and not leave "replaced" in it.
    ASSERT_TRUE(Files::WriteAllText(file, ""));
    EXPECT_EQ(Files::ReadAllText(file), "");

    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(Files::Delete(file));
    // The folder stays when its file goes, and the empty list also shows that the writes left no
    // helper file behind.
    EXPECT_EQ(Directories::GetFiles(Path("deep/er")), std::vector<std::string>{});
}

TEST_F(FilesTest, KeepsTheTimesItIsGiven) {
    const std::string file = Path("times.txt");
    ASSERT_TRUE(Files::WriteAllText(file, "t"));
    // The 123 milliseconds at the end would be lost if times were kept in whole seconds.
    const std::int64_t written = 1709208000123;
    const std::int64_t read = 951804428009;
    ASSERT_TRUE(Files::SetLastWriteTime(file, written));
    ASSERT_TRUE(Files::SetLastAccessTime(file, read));
    EXPECT_EQ(Files::LastWriteTime(file), written);
    EXPECT_EQ(Files::LastAccessTime(file), read);
    // Before 1970 the milliseconds still count down, not up.
    ASSERT_TRUE(Files::SetLastWriteTime(file, -1500));
    EXPECT_EQ(Files::LastWriteTime(file), -1500);
    // Setting one time leaves the other as it was.
    EXPECT_EQ(Files::LastAccessTime(file), read);
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldContent) {
    const std::string file = Path("save.json");
    ASSERT_TRUE(Files::WriteAllText(file, "old"));
    // A folder where the new content would be written first.
    std::filesystem::create_directories(file + ".partial/blocker");
    engine::LogCapture log;
    // The new content goes to a file with ".partial" added to its name first. A folder holds that
    // name here, so the write fails before the real file is touched.
    EXPECT_FALSE(Files::WriteAllText(file, "new"));
    EXPECT_EQ(Files::ReadAllText(file), "old");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file));
}

struct Failure {
    const char* name;
    // Each entry turns its call's own sign of failure, be it false, an empty result or 0, into
    // true.
    std::function<bool(const std::string& root)> call; // true when the call reported failure
};

TEST_F(FilesTest, FailuresReportAndThrowNothing) {
    // The file blocks paths that need a folder there, and the folder is not empty, so it can be
    // neither overwritten nor removed by a plain delete.
    ASSERT_TRUE(Files::WriteAllText(Path("file"), "in the way"));
    ASSERT_TRUE(Directories::Create(Path("folder/inner")));
    const std::vector<Failure> cases = {
        {"read missing bytes", [](auto& r) { return Files::ReadAllBytes(r + "/missing").empty(); }},
        {"read missing text", [](auto& r) { return Files::ReadAllText(r + "/missing").empty(); }},
        {"read a folder", [](auto& r) { return Files::ReadAllText(r + "/folder").empty(); }},
        {"read an empty path", [](auto&) { return Files::ReadAllBytes("").empty(); }},
        {"write under a file", [](auto& r) { return !Files::WriteAllText(r + "/file/sub/x.txt", "x"); }},
        {"write over a folder", [](auto& r) { return !Files::WriteAllText(r + "/folder", "x"); }},
        {"write an empty path", [](auto&) { return !Files::WriteAllText("", "x"); }},
        {"delete a folder as a file", [](auto& r) { return !Files::Delete(r + "/folder"); }},
        {"write time of missing", [](auto& r) { return Files::LastWriteTime(r + "/missing") == 0; }},
        {"access time of missing", [](auto& r) { return Files::LastAccessTime(r + "/missing") == 0; }},
        {"set write time of missing", [](auto& r) { return !Files::SetLastWriteTime(r + "/missing", 5); }},
        {"set access time of missing", [](auto& r) { return !Files::SetLastAccessTime(r + "/missing", 5); }},
        {"create a folder over a file", [](auto& r) { return !Directories::Create(r + "/file"); }},
        {"create a folder under a file", [](auto& r) { return !Directories::Create(r + "/file/sub"); }},
        {"delete a full folder", [](auto& r) { return !Directories::Delete(r + "/folder"); }},
        {"delete a file as a folder", [](auto& r) { return !Directories::Delete(r + "/file"); }},
        {"list a missing folder", [](auto& r) { return Directories::GetFiles(r + "/missing").empty(); }},
        {"list a file", [](auto& r) { return Directories::GetFiles(r + "/file").empty(); }},
    };
    const std::string root = root_.string();
    for (const Failure& failure : cases) {
        SCOPED_TRACE(failure.name);
        // A new capture for each case keeps the count below to the errors of that one call.
        engine::LogCapture log;
        EXPECT_TRUE(failure.call(root));
        // This has to stop the test when it fails, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    }
    // The failed writes and deletes must have left both obstacles as they were.
    EXPECT_EQ(Files::ReadAllText(Path("file")), "in the way");
    EXPECT_TRUE(Directories::Exists(Path("folder/inner")));
}

TEST_F(FilesTest, FoldersListOnlyTheirFiles) {
    ASSERT_TRUE(Directories::Create(Path("cache/sub")));
    // Creating a folder that is already there succeeds, unlike creating one where a file stands.
    EXPECT_TRUE(Directories::Create(Path("cache")));
    for (const char* name : {"b.png", "a.png", "c.txt"}) {
        ASSERT_TRUE(Files::WriteAllText(Path("cache/") + name, name));
    }
    std::vector<std::string> listed = Directories::GetFiles(Path("cache"));
    // The listing promises no order, so it is sorted before the comparison.
    std::sort(listed.begin(), listed.end());
    // Entries carry the folder's path and not just the file name, and the subfolder is left out.
    EXPECT_EQ(listed, (std::vector<std::string>{Path("cache/a.png"), Path("cache/b.png"), Path("cache/c.txt")}));

    // Each Exists answers only for its own kind: a folder is no file, and a file is no folder.
    EXPECT_FALSE(Files::Exists(Path("cache")));
    EXPECT_FALSE(Directories::Exists(Path("cache/a.png")));
    // An empty folder goes without the extra argument. The next one still holds three files, so it
    // needs true to be deleted along with them.
    EXPECT_TRUE(Directories::Delete(Path("cache/sub")));
    EXPECT_TRUE(Directories::Delete(Path("cache"), true));
    EXPECT_FALSE(Directories::Exists(Path("cache")));
    // As with files, deleting a folder that is already gone succeeds.
    EXPECT_TRUE(Directories::Delete(Path("cache")));
}

} // namespace
