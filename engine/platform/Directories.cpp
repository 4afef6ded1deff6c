/*
 * Folder operations on std::filesystem that report through return values. Each call uses the
 * error_code overloads, and a refused operation passes through Fail, which logs one line and gives
 * the false that the caller returns. CheckPath comes first wherever an empty path counts as an
 * error; Exists answers false to one without logging.
 */
#include "engine/platform/Directories.h"

#include <filesystem>
#include <system_error>

#include "engine/log/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string_view operation, std::string_view path, std::string_view reason) {
    Debug::LogError("Directories." + std::string(operation) + ": '" + std::string(path) + "': " + std::string(reason));
    return false;
}

bool CheckPath(std::string_view operation, std::string_view path) {
    return !path.empty() || Fail(operation, path, "the path is empty");
}

} // namespace

bool Directories::Exists(std::string_view path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(fs::path(path), error);
}

bool Directories::Create(std::string_view path) {
    if (!CheckPath("Create", path)) {
        return false;
    }
    std::error_code error;
    // The return value is no use here: it is false for a folder that already exists, so only the
    // error code tells failure.
    fs::create_directories(fs::path(path), error);
    if (error) {
        return Fail("Create", path, error.message());
    }
    return true;
}

bool Directories::Delete(std::string_view path, bool recursive) {
    if (!CheckPath("Delete", path)) {
        return false;
    }
    const fs::path folder(path);
    std::error_code error;
    // Looks at the path itself and does not follow a link, so a link to a folder is refused below
    // as "not a folder" and what it points to stays untouched.
    const fs::file_status status = fs::symlink_status(folder, error);
    if (!fs::exists(status)) {
        return true;
    }
    if (!fs::is_directory(status)) {
        return Fail("Delete", path, "not a folder");
    }
    if (recursive) {
        fs::remove_all(folder, error);
    } else {
        // Removes only an empty folder; one with entries sets the error and is left as it was.
        fs::remove(folder, error);
    }
    if (error) {
        return Fail("Delete", path, error.message());
    }
    return true;
}

std::vector<std::string> Directories::GetFiles(std::string_view path) {
    if (!CheckPath("GetFiles", path)) {
        return {};
    }
    std::error_code error;
    fs::directory_iterator entries(fs::path(path), error);
    if (error) {
        Fail("GetFiles", path, error.message());
        return {};
    }
    std::vector<std::string> files;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        // Kept apart from the loop's error: an entry that cannot be examined is skipped and does
        // not fail the listing.
        std::error_code ignored;
        if (entries->is_regular_file(ignored)) {
            files.push_back(entries->path().string());
        }
    }
    // A failed increment also makes the iterator equal to the end, so the loop stops as if
    // finished. Only this check tells a broken listing from a complete one, and the partial list
    // is dropped.
    if (error) {
        Fail("GetFiles", path, error.message());
        return {};
    }
    return files;
}

} // namespace engine
