/*
 * Checks what the preferences store does with a file it cannot use. Damaged files must be
 * reported, moved aside unchanged and replaced by an empty store, while unreachable ones must be
 * left alone with preferences kept in memory. Two parameterized suites run one body each over a
 * table of cases, whose functions prepare the bad file before the store opens it. A last test
 * writes odd rows through a separate SQLite connection and reads them back through the store.
 * Captured log lines are part of what is checked throughout.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/PrefsFolder.h"
#include "tests/support/CaseName.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

using Connection = std::shared_ptr<sqlite3>;

// A connection of the test's own, beside the store's.
Connection OpenDirectly(const fs::path& file, const std::vector<std::string>& statements) {
    sqlite3* raw = nullptr;
    // EXPECT is used because the fatal ASSERT macros need a function that returns void.
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &raw), SQLITE_OK);
    // The shared pointer closes the connection with its last copy, so a caller that ignores the
    // result closes it at the end of that statement, and one that keeps it holds the connection
    // open.
    Connection connection(raw, &sqlite3_close);
    for (const std::string& sql : statements) {
        EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    }
    return connection;
}

// Appends to the file name itself: prefs.db with -wal becomes prefs.db-wal, where the / operator
// would add a folder level.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

// Fills the string from a generator with a fixed start, so every run damages files with the same
// bytes. Unsigned arithmetic wraps without undefined behaviour.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// A store of several pages, all of it in the file itself.
void FillStore(const fs::path& file) {
    Prefs::UseFile(file);
    // 400 values of 200 characters are 80000 bytes of text alone, far beyond the first 12896 bytes
    // that the cases below cut or overwrite.
    for (int number = 0; number < 400; ++number) {
        Prefs::SetString(fmt::format("track {}", number), std::string(200, 't'));
    }
    // Leaving the file store first means the caller edits a file that the store no longer has in
    // use.
    Prefs::UseMemory();
}

// The damage function receives the path of a store that does not exist yet and must create it in
// its bad state. The reason is text that the error line has to contain.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    const char* reason;
};
using testing_support::PrintTo;

class PrefsDamage : public PrefsFolder, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamage, FileIsReportedKeptAsideAndReplacedByAnEmptyStore) {
    GetParam().damage(file);
    // The bytes are read before the store opens, since opening moves the file. A missing log reads
    // as an empty string, so cases without one compare empty with empty.
    const std::string damaged = ReadBytes(file);
    const std::string damagedLog = ReadBytes(WithSuffix(file, "-wal"));

    LogCapture log;
    Prefs::UseFile(file);

    const fs::path aside = WithSuffix(file, ".damaged-1");
    // This one is fatal because the following lines call front(), which is undefined on an empty
    // list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front().level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(file.string() + " is damaged")) << log.lines().front().text;
    EXPECT_TRUE(log.Contains(GetParam().reason)) << log.lines().front().text;
    EXPECT_TRUE(log.Contains(aside.string())) << log.lines().front().text;
    EXPECT_EQ(ReadBytes(aside), damaged);
    EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), damagedLog);

    // The cases built by FillStore did hold this key, so finding it would mean that old content
    // survived.
    EXPECT_FALSE(Prefs::HasKey("track 1"));
    Prefs::SetInt("coins", 3);
    // Going through memory and opening the file again shows that the replacement is a sound store
    // on disk: it opens without a log line and still has the coins.
    Prefs::UseMemory();
    log.Clear();
    Prefs::UseFile(file);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(Prefs::GetInt("coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamage,
                         ::testing::Values(DamageCase{"Garbage",
                                                      [](const fs::path& file) {
                                                          WriteBytes(file, Garbage(8192));
                                                          // The garbage log beside the file checks that the
                                                          // log is moved aside together with its store.
                                                          WriteBytes(WithSuffix(file, "-wal"), Garbage(100));
                                                      },
                                                      "not a database"},
                                           DamageCase{"OtherTables",
                                                      [](const fs::path& file) {
                                                          // SQLite creates a missing file but not a missing
                                                          // folder, so the folder has to exist first.
                                                          fs::create_directories(file.parent_path());
                                                          OpenDirectly(
                                                              file,
                                                              {"CREATE TABLE scores (name TEXT, points INTEGER)"});
                                                      },
                                                      "other tables"},
                                           DamageCase{"BrokenPage",
                                                      [](const fs::path& file) {
                                                          FillStore(file);
                                                          std::string bytes = ReadBytes(file);
                                                          // Overwrites bytes 12296 to 12895. With 4096-byte
                                                          // pages that lies in the fourth page, just after the
                                                          // eight bytes of a leaf page's header, so the file
                                                          // still looks like a database from its start. The
                                                          // replacement has the same length, which keeps the
                                                          // file size.
                                                          bytes.replace(3 * 4096 + 8, 600, Garbage(600));
                                                          WriteBytes(file, bytes);
                                                      },
                                                      "integrity check"},
                                           DamageCase{"CutShort",
                                                      [](const fs::path& file) {
                                                          FillStore(file);
                                                          // Keeps the first 12288 bytes, three whole pages,
                                                          // while the database header among them still
                                                          // describes the longer file.
                                                          WriteBytes(file, ReadBytes(file).substr(0, 3 * 4096));
                                                      },
                                                      "malformed"}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Copies are numbered, so a second damaged file gets the next free name instead of overwriting the
// first copy.
TEST_F(PrefsFolder, SecondDamageKeepsTheFirstCopy) {
    WriteBytes(file, "first damage, and long enough to be more than a header of nothing at all");
    Prefs::UseFile(file);
    Prefs::UseMemory();
    WriteBytes(file, "second damage, and long enough to be more than a header of nothing at all");
    Prefs::UseFile(file);
    EXPECT_EQ(ReadBytes(WithSuffix(file, ".damaged-1")).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(WithSuffix(file, ".damaged-2")).substr(0, 6), "second");
}

// The function sets the store path itself, because the cases need different paths inside the
// test's folder.
struct UnreachableCase {
    const char* name;
    // Makes the store at the path unreachable; what it returns is kept until the test ends.
    std::function<Connection(const fs::path& folder, fs::path& store)> block;
};

class PrefsUnreachable : public PrefsFolder, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(PrefsUnreachable, PreferencesStayInMemoryAndTheFileIsLeftAlone) {
    fs::path store;
    // The holder must live until the test ends: in the locked case, destroying it would close the
    // connection and release the lock.
    const Connection holder = GetParam().block(folder, store);
    // The path exists beforehand in some cases and not in others, so the check below is that
    // nothing changed.
    const bool existed = fs::exists(store);

    LogCapture log;
    Prefs::UseFile(store);

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, store.string())) << log.lines().front().text;
    EXPECT_TRUE(log.Contains("kept in memory")) << log.lines().front().text;
    EXPECT_EQ(fs::exists(store), existed);
    // An unreachable store is not a damaged one, so nothing may be moved aside.
    EXPECT_FALSE(fs::exists(WithSuffix(store, ".damaged-1")));
    Prefs::SetString("name", "Driver");
    EXPECT_EQ(Prefs::GetString("name"), "Driver");
}

INSTANTIATE_TEST_SUITE_P(
    Unreachable, PrefsUnreachable,
    ::testing::Values(
        UnreachableCase{"FolderIsAFile",
                        [](const fs::path& folder, fs::path& store) {
                            WriteBytes(folder / "blocker", "x");
                            // The parent of this path is a regular file, so the folder for the
                            // store cannot be created.
                            store = folder / "blocker" / "prefs.db";
                            return Connection();
                        }},
        UnreachableCase{"StoreIsAFolder",
                        [](const fs::path& folder, fs::path& store) {
                            store = folder / "prefs.db";
                            fs::create_directories(store);
                            return Connection();
                        }},
        UnreachableCase{
            "StoreLockedByAnotherConnection",
            [](const fs::path& folder, fs::path& store) {
                store = folder / "prefs.db";
                // Creates a real store with its table first, so that the query below has something
                // to read, then leaves it before the other connection takes its lock.
                Prefs::UseFile(store);
                Prefs::SetInt("coins", 1);
                Prefs::UseMemory();
                return OpenDirectly(store, {"PRAGMA locking_mode=EXCLUSIVE", "SELECT count(*) FROM preferences"});
            }}),
    [](const ::testing::TestParamInfo<UnreachableCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsFolder, RowsOfUnknownFormReadAsMissingWithAnError) {
    Prefs::UseFile(file);
    Prefs::SetInt("fine", 1);
    Prefs::UseMemory();
    // The second column is the kind and the third the value. For example, 1099511627776 is 2 to
    // the power of 40 and cannot be an int. The returned connection is dropped at once and so
    // closed before the store opens the file.
    OpenDirectly(file, {"INSERT INTO preferences VALUES ('text as int', 0, 'abc'), ('unknown kind', 9, 1),"
                        " ('too big', 0, 1099511627776), ('negative float', 1, -1), ('blob', 2, x'01')"});

    LogCapture log;
    Prefs::UseFile(file);
    // Bad rows do not make the file damaged: opening is silent, and the error comes when a key is
    // read.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    for (const char* key : {"text as int", "unknown kind", "too big", "negative float", "blob"}) {
        SCOPED_TRACE(key);
        // Cleared for each key, so that the error found below was caused by this key's reads.
        log.Clear();
        EXPECT_FALSE(Prefs::HasKey(key));
        EXPECT_EQ(Prefs::KindOf(key), std::nullopt);
        EXPECT_EQ(Prefs::GetInt(key, -1), -1);
        EXPECT_EQ(Prefs::GetString(key, "default"), "default");
        EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("\"{}\"", key)));
    }
    EXPECT_EQ(Prefs::GetInt("fine"), 1);
    // Setting a key replaces its unreadable row, after which it reads normally.
    Prefs::SetInt("too big", 2);
    EXPECT_EQ(Prefs::GetInt("too big"), 2);
}

} // namespace
} // namespace engine::testing
