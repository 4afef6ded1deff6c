#include "engine/prefs/PrefsFile.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// SQLite's own name for a database's log; the store file comes last, so that it moves only once its
// log has. The shared index ("-shm") holds nothing of the data: SQLite rebuilds it from the log, and
// the check of a damaged store may have made it, so it is removed rather than kept aside.
constexpr std::array<const char*, 2> kCompanions = {"-wal", ""};
constexpr const char* kSharedIndex = "-shm";

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

// The first "<file>.damaged-N" that no file of the set uses yet. The companions keep their suffixes,
// so the set still opens as one database for whoever looks into it.
std::optional<fs::path> FreeDamagedName(const fs::path& file, std::error_code& error) {
    for (int number = 1;; ++number) {
        const fs::path candidate = WithSuffix(file, fmt::format(".damaged-{}", number));
        bool taken = false;
        for (const char* companion : kCompanions) {
            taken = fs::exists(WithSuffix(candidate, companion), error) || taken;
            if (error) {
                return std::nullopt;
            }
        }
        if (!taken) {
            return candidate;
        }
    }
}

// Moves the file and its companions aside; the new name of the file, or empty with the error.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& error) {
    const std::optional<fs::path> aside = FreeDamagedName(file, error);
    if (!aside) {
        return std::nullopt;
    }
    fs::remove(WithSuffix(file, kSharedIndex), error);
    if (error) {
        return std::nullopt;
    }
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        const bool exists = fs::exists(from, error);
        if (exists) {
            fs::rename(from, WithSuffix(*aside, companion), error);
        }
        if (error) {
            return std::nullopt;
        }
    }
    return aside;
}

PrefsStore InMemory(const fs::path& file, const std::string& problem) {
    Debug::LogError(
        fmt::format("Preferences file {}: {}; preferences are kept in memory only", file.string(), problem));
    return PrefsStore::OpenMemory();
}

PrefsStore ReplaceDamaged(const fs::path& file, const std::string& reason) {
    std::error_code error;
    const std::optional<fs::path> aside = MoveAside(file, error);
    if (!aside) {
        return InMemory(file, fmt::format("damaged ({}) and could not be moved aside ({})", reason, error.message()));
    }
    Debug::LogError(fmt::format("Preferences file {} is damaged ({}); kept it as {} and started an empty store",
                                file.string(), reason, aside->string()));
    try {
        return PrefsStore::OpenFile(file);
    } catch (const PrefsStoreError& failure) {
        return InMemory(file, fmt::format("could not start an empty store ({})", failure.what()));
    }
}

} // namespace

PrefsStore OpenPrefsFile(const fs::path& file) {
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    if (error) {
        return InMemory(file, fmt::format("could not create its folder ({})", error.message()));
    }
    try {
        PrefsStore store = PrefsStore::OpenFile(file);
        if (store.readOnly()) {
            Debug::LogError(fmt::format("Preferences file {} is read-only: its saved preferences are read, and "
                                        "changes are kept in memory and will not be saved",
                                        file.string()));
        }
        return store;
    } catch (const PrefsStoreError& failure) {
        if (failure.damaged()) {
            return ReplaceDamaged(file, failure.what());
        }
        return InMemory(file, fmt::format("could not be opened ({})", failure.what()));
    }
}

} // namespace engine
