/*
 * Keeps typed preferences in one SQLite table and reuses statements that are prepared once at
 * opening. Opening has a fixed order: connect, swap a read-only file for a copy in memory, check
 * the contents, switch a file to the write-ahead log, create a missing table, and prepare the
 * statements last, because they name that table. SQLite failures while a file is opened are thrown
 * as PrefsStoreError, while later ones are logged and the call simply returns. Groups are
 * savepoints that share one name, and SQLite resolves that name to the innermost.
 */
#include "engine/prefs/PrefsStore.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Write stores the variant's index as the kind and Decode casts it back, so the order of the
// alternatives is part of the file format: a string has index 2 and must match PrefsKind::String.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefsKind::Int), PrefsValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefsKind::Float), PrefsValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefsKind::String), PrefsValue>, std::string>);

// The value column has no declared type, so SQLite keeps each value in the class it was bound with.
// A float is kept as its bit pattern: SQLite would turn a NaN into NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

bool MeansDamage(int code) {
    // The low byte of an extended code is its primary code, so SQLITE_CORRUPT_VTAB (267) gives 267
    // & 0xff = 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        // Compared whole, because SQLITE_IOERR also covers failed writes and syncs, which say
        // nothing about the contents of the file.
        return code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ;
    }
}

// The message is that of the latest call on the connection, so nothing else may be called on it
// between the failure and Fail. The exception copies the text before unwinding closes anything.
[[noreturn]] void Fail(sqlite3* connection, int code) {
    throw PrefsStoreError(MeansDamage(code), sqlite3_errmsg(connection));
}

// The first column of every row a statement returns, as text.
std::vector<std::string> Query(sqlite3* connection, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    // Owned before the code is looked at, so that a throw below finalises it too; finalising null
    // does nothing.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
    if (code != SQLITE_OK) {
        Fail(connection, code);
    }
    std::vector<std::string> rows;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        // A NULL column comes back as a null pointer, which a std::string can't be built from.
        rows.emplace_back(text != nullptr ? text : "");
    }
    if (code != SQLITE_DONE) {
        Fail(connection, code);
    }
    return rows;
}

// A sound database answers with the single row "ok"; the argument 1 stops the check at the first
// problem. A file that is no database at all fails inside Query, and Fail marks that as damage as
// well.
void CheckIntegrity(sqlite3* connection) {
    const std::vector<std::string> problems = Query(connection, "PRAGMA integrity_check(1)");
    if (problems.size() != 1 || problems.front() != "ok") {
        throw PrefsStoreError(true, "failed the integrity check: " + (problems.empty() ? "" : problems.front()));
    }
}

// False for an empty database; true when it holds exactly the preferences table.
bool HoldsPreferences(sqlite3* connection) {
    const std::vector<std::string> schema = Query(connection, "SELECT sql FROM sqlite_schema");
    if (schema.empty()) {
        return false;
    }
    // SQLite keeps the text of the CREATE TABLE statement, so any edit of kCreateTable, even of a
    // space, makes existing files count as damaged. WITHOUT ROWID matters here too: the key gets
    // no index row of its own in the schema, which leaves exactly one row.
    if (schema.size() == 1 && schema.front() == kCreateTable) {
        return true;
    }
    throw PrefsStoreError(true, "holds other tables than the preferences");
}

void UseWriteAheadLog(sqlite3* connection) {
    const std::vector<std::string> mode = Query(connection, "PRAGMA journal_mode=WAL");
    // SQLite can refuse the switch without an error and answer with the mode still in force, so
    // the answer itself is compared. The file is not reported as damaged, and so it stays where it
    // is.
    if (mode.size() != 1 || mode.front() != "wal") {
        throw PrefsStoreError(false, "cannot keep a write-ahead log");
    }
    // A commit then reaches the log without a sync of its own: a killed process still keeps it,
    // and the checkpoint of Save syncs what a power cut could take.
    Query(connection, "PRAGMA synchronous=NORMAL");
}

// The checks only read, and a connection closed before they pass does not fold the log into the
// file, so that a damaged file and its log are set aside as they were found.
void OpenTable(sqlite3* connection, bool inFile) {
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (inFile) {
        CheckIntegrity(connection);
    }
    const bool holdsPreferences = HoldsPreferences(connection);
    // A database in memory can't use a write-ahead log, and UseWriteAheadLog would throw for it.
    if (inFile) {
        UseWriteAheadLog(connection);
    }
    if (!holdsPreferences) {
        Query(connection, kCreateTable);
    }
    // Reached only when every step passed; from here on, closing the last connection folds the log
    // into the file again.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// A copy in memory of a store that can only be read, checked as a file is.
sqlite3* CopyIntoMemory(sqlite3* file) {
    CheckIntegrity(file);
    // Called only for its exception on foreign tables. An empty file passes, and OpenTable later
    // creates the table in the copy.
    HoldsPreferences(file);
    sqlite3* memory = nullptr;
    int code = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> kept(memory, &sqlite3_close_v2);
    if (code != SQLITE_OK) {
        // The connection is null when SQLite could not allocate one, and then only the code can
        // supply a message.
        throw PrefsStoreError(false, memory != nullptr ? sqlite3_errmsg(memory) : sqlite3_errstr(code));
    }
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", file, "main");
    if (backup == nullptr) {
        // A backup that can't start leaves its error on the destination connection.
        Fail(memory, sqlite3_errcode(memory));
    }
    // A step of -1 copies all remaining pages in one call, so success is SQLITE_DONE and not
    // SQLITE_OK.
    code = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) {
        Fail(file, code);
    }
    // This setting belongs to a connection and is not part of what the backup copies.
    sqlite3_extended_result_codes(memory, 1);
    return kept.release();
}

// SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the text must stay
// alive until the bindings are cleared. StatementUse does that before the calling method returns.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry no pointer at all, which SQLite would bind as NULL.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return sqlite3_bind_int64(statement, index, *number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        // The unsigned pattern needs 64 bits to stay positive: -1.0f is 0xBF800000 and is stored
        // as 3212836864, which would not fit an int.
        return sqlite3_bind_int64(statement, index, std::bit_cast<std::uint32_t>(*number));
    }
    return BindText(statement, index, std::get<std::string>(value));
}

// The bounds passed are narrower than 64 bits, so both comparisons are made as sqlite3_int64
// without wrapping: -1 stays below 0 and is refused as a float's pattern.
bool Within(sqlite3_int64 number, auto lowest, auto highest) {
    return number >= lowest && number <= highest;
}

// A row as written by Write, or empty when the file holds something else under the key.
std::optional<PrefsValue> Decode(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const auto kind = static_cast<PrefsKind>(sqlite3_column_int64(row, 0));
    const int type = sqlite3_column_type(row, 1);
    if (kind == PrefsKind::String && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        // The length is asked for after the text, so it counts the UTF-8 bytes just returned, and
        // a string with a zero byte inside comes back whole.
        return PrefsValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1))));
    }
    if (type != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 number = sqlite3_column_int64(row, 1);
    // The range is checked before the cast, so 3000000000 under the Int kind reads as missing
    // instead of turning into another number.
    if (kind == PrefsKind::Int && Within(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
        return PrefsValue(static_cast<int>(number));
    }
    if (kind == PrefsKind::Float && Within(number, 0, std::numeric_limits<std::uint32_t>::max())) {
        return PrefsValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    }
    return std::nullopt;
}

// Leaves a kept statement ready for its next use, whichever way the current one ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // A read that stopped at its row keeps its transaction open until the reset, which would hold
    // back a checkpoint. A reset alone leaves the bindings in place, and they would still point at
    // the caller's text.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

} // namespace

void PrefsStore::ConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}
void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
// Members are assigned in the order of declaration, so the old connection is closed while its old
// statements still exist. sqlite3_close_v2 allows this and frees the connection with its last
// statement; plain sqlite3_close would refuse.
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

PrefsStore PrefsStore::OpenMemory() {
    try {
        return Open(":memory:", "memory", false);
    } catch (const PrefsStoreError& error) {
        Debug::LogError(
            fmt::format("Could not open a preferences store in memory ({}); nothing will be kept", error.what()));
        return PrefsStore();
    }
}

PrefsStore PrefsStore::OpenFile(const std::filesystem::path& file) {
    return Open(file.string(), file.string(), true);
}

PrefsStore PrefsStore::Open(const std::string& name, const std::string& location, bool inFile) {
    PrefsStore store;
    store.location_ = location;
    sqlite3* connection = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails. It is owned at once so that
    // it gets closed, and it carries the message for Fail.
    store.connection_.reset(connection);
    if (connection == nullptr) {
        throw PrefsStoreError(false, sqlite3_errstr(code));
    }
    if (code != SQLITE_OK) {
        Fail(connection, code);
    }
    // Needed before the checks: without extended codes a failed read is plain SQLITE_IOERR, which
    // MeansDamage does not count as damage.
    sqlite3_extended_result_codes(connection, 1);
    // SQLite falls back to read-only access when the file can't be written, so a successful open
    // does not prove that changes can be saved.
    if (inFile && sqlite3_db_readonly(connection, "main") == 1) {
        // The copy is complete before reset closes the file's connection, so the local pointer
        // must be taken anew afterwards. The copy then goes through OpenTable as a memory store.
        store.connection_.reset(CopyIntoMemory(connection));
        store.readOnly_ = true;
        connection = store.connection_.get();
        inFile = false;
    }
    OpenTable(connection, inFile);
    store.read_ = store.PrepareOne("SELECT kind, value FROM preferences WHERE key = ?1");
    // Replacing the whole row lets a key change its kind along with its value.
    store.write_ = store.PrepareOne("INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
    store.delete_ = store.PrepareOne("DELETE FROM preferences WHERE key = ?1");
    store.deleteAll_ = store.PrepareOne("DELETE FROM preferences");
    store.beginGroup_ = store.PrepareOne("SAVEPOINT prefs_group");
    store.endGroup_ = store.PrepareOne("RELEASE prefs_group");
    store.cancelGroup_ = store.PrepareOne("ROLLBACK TO prefs_group");
    return store;
}

PrefsStore::Statement PrefsStore::PrepareOne(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    Statement kept(statement);
    if (code != SQLITE_OK) {
        Fail(connection_.get(), code);
    }
    return kept;
}

std::optional<PrefsValue> PrefsStore::Read(std::string_view key) {
    if (!connection_) {
        return std::nullopt;
    }
    StatementUse use(read_.get());
    if (BindText(read_.get(), 1, key) != SQLITE_OK) {
        ReportFailure(fmt::format("read preference \"{}\"", key));
        return std::nullopt;
    }
    const int code = sqlite3_step(read_.get());
    // No row means a missing key, which is a normal answer and is not logged.
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    if (code != SQLITE_ROW) {
        ReportFailure(fmt::format("read preference \"{}\"", key));
        return std::nullopt;
    }
    std::optional<PrefsValue> value = Decode(read_.get());
    if (!value) {
        Debug::LogError(
            fmt::format("Preference \"{}\" in {} holds no value of a known kind; it reads as missing", key, location_));
    }
    return value;
}

void PrefsStore::Write(std::string_view key, const PrefsValue& value) {
    if (!connection_) {
        ReportFailure(fmt::format("save preference \"{}\"", key));
        return;
    }
    StatementUse use(write_.get());
    // Binding stops at the first failure, so the connection still holds that failure's message
    // when ReportFailure asks for it.
    const bool bound = BindText(write_.get(), 1, key) == SQLITE_OK &&
                       sqlite3_bind_int(write_.get(), 2, static_cast<int>(value.index())) == SQLITE_OK &&
                       BindValue(write_.get(), 3, value) == SQLITE_OK;
    if (!bound || sqlite3_step(write_.get()) != SQLITE_DONE) {
        ReportFailure(fmt::format("save preference \"{}\"", key));
    }
}

void PrefsStore::Delete(std::string_view key) {
    // A closed store holds nothing to delete, so unlike Write this returns without a report.
    if (!connection_) {
        return;
    }
    StatementUse use(delete_.get());
    if (BindText(delete_.get(), 1, key) != SQLITE_OK || sqlite3_step(delete_.get()) != SQLITE_DONE) {
        ReportFailure(fmt::format("delete preference \"{}\"", key));
    }
}

void PrefsStore::DeleteAll() {
    if (!connection_) {
        return;
    }
    StatementUse use(deleteAll_.get());
    if (sqlite3_step(deleteAll_.get()) != SQLITE_DONE) {
        ReportFailure("delete all preferences");
    }
}

// Truncating also empties the log once its contents are in the file. SQLite refuses a checkpoint
// while this connection has a transaction open, so it belongs after the outermost group. For a
// store in memory it succeeds without doing anything.
void PrefsStore::Checkpoint() {
    if (!connection_) {
        return;
    }
    const int code =
        sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        ReportFailure("make the preferences durable");
    }
}

// The outermost savepoint opens a transaction and its release commits it; releasing an inner one
// only merges its writes into the group around it.
void PrefsStore::BeginGroup() {
    Run(beginGroup_.get(), "begin a grouped change of the preferences");
}

void PrefsStore::EndGroup() {
    Run(endGroup_.get(), "commit a grouped change of the preferences");
}

void PrefsStore::CancelGroup() {
    Run(cancelGroup_.get(), "undo a grouped change of the preferences");
    // ROLLBACK TO undoes the writes but leaves the savepoint open, so it must still be released,
    // or later groups would nest inside it and never commit.
    Run(endGroup_.get(), "end an undone grouped change of the preferences");
}

// The statements of a closed store are null, so the connection is checked before the statement is
// touched.
void PrefsStore::Run(sqlite3_stmt* statement, std::string_view what) {
    if (!connection_) {
        return;
    }
    StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        ReportFailure(what);
    }
}

void PrefsStore::ReportFailure(std::string_view what) const {
    if (!connection_) {
        Debug::LogError(fmt::format("Could not {}: there is no preferences store", what));
        return;
    }
    Debug::LogError(fmt::format("Could not {} in {}: {}", what, location_, sqlite3_errmsg(connection_.get())));
}

} // namespace engine
