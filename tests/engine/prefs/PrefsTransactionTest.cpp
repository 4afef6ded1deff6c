/*
 * Checks that preference changes made inside a transaction object take effect together or not at
 * all. The object's lifetime is the group: leaving the scope normally keeps the changes, and
 * leaving it through an exception undoes them. Tests cover a single group, nested groups and a
 * process that dies at chosen points. Results are read from the live store and, where the file
 * matters, again after reopening it.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "tests/engine/prefs/PrefsFolder.h"

namespace engine::testing {
namespace {

using PrefsGroup = PrefsFolder;

// Changes one key, adds one and deletes one, then throws, so that the group is destroyed by stack
// unwinding and all three kinds of change have to be undone.
void ThrowingGroup(int coins) {
    PrefsTransaction group;
    Prefs::SetInt("money", coins);
    Prefs::SetInt("car2_isunlcok", 1);
    Prefs::DeleteKey("Ad");
    throw std::runtime_error("the unlock failed");
}

TEST_F(PrefsGroup, AnExceptionUndoesStoreAndMemoryAndTellsTheListeners) {
    Prefs::UseFile(file);
    Prefs::SetInt("money", 500);
    Prefs::SetString("Ad", "kept");
    int rollbacks = 0;
    const int listener = PrefsTransaction::AddRollbackListener([&rollbacks] { ++rollbacks; });

    EXPECT_THROW(ThrowingGroup(100), std::runtime_error);
    // The listener refers to the local counter, so it is removed before that counter goes out of
    // scope.
    PrefsTransaction::RemoveRollbackListener(listener);
    EXPECT_FALSE(PrefsTransaction::Active());
    EXPECT_EQ(rollbacks, 1);
    EXPECT_EQ(Prefs::GetInt("money"), 500) << "the memory copy is the store's again";
    EXPECT_FALSE(Prefs::HasKey("car2_isunlcok"));
    EXPECT_EQ(Prefs::GetString("Ad"), "kept");

    // Opening the file again makes the next checks depend on what was stored rather than on the
    // copy in memory.
    Prefs::UseFile(file);
    EXPECT_EQ(Prefs::GetInt("money"), 500) << "nothing of the group reached the file";
    EXPECT_FALSE(Prefs::HasKey("car2_isunlcok"));
}

TEST_F(PrefsGroup, TheOutermostGroupCommitsAndAnUndoneInnerGroupLeavesTheOuterOne) {
    Prefs::UseFile(file);
    {
        PrefsTransaction outer;
        Prefs::SetInt("money", 400);
        try {
            PrefsTransaction inner;
            Prefs::SetInt("money", 0);
            Prefs::SetInt("car3_isunlcok", 1);
            throw std::runtime_error("inner");
        } catch (const std::runtime_error&) {
        }
        // Undoing the inner group returns to the outer group's 400, not to the state before both
        // groups.
        EXPECT_EQ(Prefs::GetInt("money"), 400);
        {
            PrefsTransaction kept;
            Prefs::SetInt("car4_isunlcok", 1);
        }
        // Saving in the middle of a group must not end it, as the next line checks.
        Prefs::Save();
        EXPECT_TRUE(PrefsTransaction::Active());
    }
    Prefs::UseFile(file);
    EXPECT_EQ(Prefs::GetInt("money"), 400);
    EXPECT_FALSE(Prefs::HasKey("car3_isunlcok"));
    EXPECT_EQ(Prefs::GetInt("car4_isunlcok"), 1);
}

// No file is opened, so this runs on the memory store that the fixture sets up.
TEST_F(PrefsGroup, AnOuterExceptionUndoesWhatACommittedInnerGroupKept) {
    Prefs::SetInt("money", 10);
    try {
        PrefsTransaction outer;
        {
            PrefsTransaction inner;
            Prefs::SetInt("money", 0);
        }
        throw std::runtime_error("outer");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Prefs::GetInt("money"), 10);
}

// A child sets the price and the flag in one group and dies at `stage`: 0 after the price, 1 after
// the flag, 2 after the group.
void PurchaseAndDie(const std::filesystem::path& file, int stage) {
    Prefs::UseFile(file);
    {
        PrefsTransaction group;
        Prefs::SetInt("money", 100);
        if (stage == 0) {
            // _exit runs no destructors, so the group is neither committed nor rolled back by the
            // child, just as in a sudden death.
            _exit(0);
        }
        Prefs::SetInt("car2_isunlcok", 1);
        if (stage == 1) {
            _exit(0);
        }
    }
    // Leaves here rather than returning, or the child would go on with the parent's test loop.
    _exit(0);
}

TEST_F(PrefsGroup, AProcessDyingInsideAGroupLeavesBothOldAndAfterItBothNew) {
    for (int stage = 0; stage < 3; ++stage) {
        Prefs::UseFile(file);
        Prefs::DeleteAll();
        Prefs::SetInt("money", 600);
        // The file store is left before the fork because an SQLite connection must not be carried
        // into a child process.
        Prefs::UseMemory();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PurchaseAndDie(file, stage);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        Prefs::UseFile(file);
        const bool paid = Prefs::GetInt("money") == 100;
        const bool unlocked = Prefs::GetInt("car2_isunlcok") == 1;
        // The price and the flag must agree at each stage: 600 and no flag for stages 0 and 1, 100
        // and the flag for stage 2.
        EXPECT_EQ(paid, unlocked) << "stage " << stage;
        EXPECT_EQ(paid, stage == 2) << "stage " << stage;
    }
}

} // namespace
} // namespace engine::testing
