#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A preference as the store holds it; the index of the alternative is its PrefsKind.
using PrefsValue = std::variant<int, float, std::string>;

// Why a store could not be opened. A damaged file may be set aside and replaced; any other failure
// (no access, no space, locked) says nothing about the file, which must then be left as it is.
class PrefsStoreError : public std::runtime_error {
public:
    PrefsStoreError(bool damaged, const std::string& reason) : std::runtime_error(reason), damaged_(damaged) {}
    bool damaged() const { return damaged_; }

private:
    bool damaged_;
};

// One SQLite connection holding the preferences table, with its statements prepared once.
// A default-constructed store is closed: it reads nothing and reports every write it refuses.
class PrefsStore {
public:
    PrefsStore();
    ~PrefsStore();
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;

    // A fresh store in memory; closed, with an error in the log, if not even that can be had.
    static PrefsStore OpenMemory();
    // The store in an existing or new file, in write-ahead-log mode. A file that can only be read is
    // copied into memory (see readOnly). Throws PrefsStoreError.
    static PrefsStore OpenFile(const std::filesystem::path& file);
    // Whether the store is a copy of a read-only file: what is written to it is not saved.
    bool readOnly() const { return readOnly_; }

    // Empty when the key is missing or its row cannot be read as a preference.
    std::optional<PrefsValue> Read(std::string_view key);
    void Write(std::string_view key, const PrefsValue& value);
    void Delete(std::string_view key);
    void DeleteAll();
    // Copies the log into the file and syncs it, so that everything written survives a power cut.
    void Checkpoint();
    // A group of writes that lands whole or not at all; groups nest.
    void BeginGroup();
    void EndGroup();
    // Undoes the writes of the innermost open group and ends it.
    void CancelGroup();

private:
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // `name` is what SQLite opens, `location` what the log calls it.
    static PrefsStore Open(const std::string& name, const std::string& location, bool inFile);
    Statement PrepareOne(const char* sql);
    void Run(sqlite3_stmt* statement, std::string_view what);
    void ReportFailure(std::string_view what) const;

    std::string location_;
    bool readOnly_ = false;
    // Declared before the statements, so that they are finalised before it closes.
    std::unique_ptr<sqlite3, ConnectionCloser> connection_;
    Statement read_;
    Statement write_;
    Statement delete_;
    Statement deleteAll_;
    Statement beginGroup_;
    Statement endGroup_;
    Statement cancelGroup_;
};

} // namespace engine
