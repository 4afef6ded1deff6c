/*
 * Checks that preferences survive what they must survive: a process killed while writing, and a
 * copy of the store file taken after a save. The kill test forks a child that sets keys and
 * reports every finished pair through a pipe, and the parent kills it and looks for all reported
 * pairs in the file. Key and text helpers are shared by both sides, so the parent can work out the
 * expected values from the number alone.
 */
#include <csignal>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/PrefsFolder.h"

namespace engine::testing {
namespace {

using PrefsDurability = PrefsFolder;

std::string IntKey(int number) {
    return fmt::format("lap {}", number);
}
std::string TextKey(int number) {
    return fmt::format("car {}", number);
}
// Lengths run from 0 to 96 and repeat: 96 gives 96 characters, 97 gives an empty string and 100
// gives three.
std::string Text(int number) {
    return std::string(static_cast<std::size_t>(number % 97), 'c');
}

// Sets keys one by one and reports each completed set through `report`, until it is killed.
[[noreturn]] void SetUntilKilled(const std::filesystem::path& file, int report) {
    LogCapture log;
    Prefs::UseFile(file);
    if (!log.lines().empty()) {
        // _exit ends the child without running the exit handlers and buffered output it inherited
        // from the test process.
        _exit(2);
    }
    for (int number = 0;; ++number) {
        Prefs::SetInt(IntKey(number), number);
        Prefs::SetString(TextKey(number), Text(number));
        // The report follows both sets, so a number in the pipe promises that both of its keys
        // were completed.
        if (write(report, &number, sizeof number) != sizeof number) {
            _exit(1);
        }
    }
}

// Returns the last number read, or -1 if there was none. It stops at the wanted number, at end of
// file or on a failed read.
int ReadReports(int channel, int until) {
    int last = -1;
    int number = 0;
    while (last < until && read(channel, &number, sizeof number) == sizeof number) {
        last = number;
    }
    return last;
}

TEST_F(PrefsDurability, KilledProcessKeepsEveryCompletedSet) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        SetUntilKilled(file, channel[1]);
    }
    // The parent's own write end must be closed, or the second round of reading would never see
    // the end of the pipe.
    close(channel[1]);
    int reported = ReadReports(channel[0], 300);
    kill(child, SIGKILL);
    // What the child reported before it died counts as well.
    reported = std::max(reported, ReadReports(channel[0], std::numeric_limits<int>::max()));
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left through _exit has not been killed by a signal, so its failure is told
    // apart here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    ASSERT_GE(reported, 300);

    LogCapture log;
    Prefs::UseFile(file);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // Pairs after the last report may be there or not, so they are not checked. The defaults -1
    // and "missing" cannot equal an expected value.
    for (int number = 0; number <= reported; ++number) {
        ASSERT_EQ(Prefs::GetInt(IntKey(number), -1), number);
        ASSERT_EQ(Prefs::GetString(TextKey(number), "missing"), Text(number));
    }
}

TEST_F(PrefsDurability, SaveLeavesEverythingInTheStoreFileItself) {
    Prefs::UseFile(file);
    Prefs::SetInt("coins", 250);
    Prefs::SetString("car", "red");
    // The deletion has to reach the file as well, not just the values.
    Prefs::DeleteKey("car");
    Prefs::SetFloat("sensitivity", 1.5f);
    Prefs::Save();
    // Only the file: whatever is still in its log alone is not durable.
    const std::filesystem::path copy = folder / "copy.db";
    std::filesystem::copy_file(file, copy);

    LogCapture log;
    Prefs::UseFile(copy);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(Prefs::GetInt("coins"), 250);
    EXPECT_FALSE(Prefs::HasKey("car"));
    EXPECT_EQ(Prefs::GetFloat("sensitivity"), 1.5f);
}

TEST_F(PrefsDurability, SaveOnTheMemoryStoreIsQuiet) {
    LogCapture log;
    Prefs::SetInt("a", 1);
    Prefs::Save();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

} // namespace
} // namespace engine::testing
