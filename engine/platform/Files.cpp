/*
 * Reads, replaces, deletes and dates whole files. The public methods are thin: they pass their own
 * name as the operation to shared helpers, so a log line names the call the game made. Reads go
 * through ReadFile and writes through WriteFile, which fills a neighbouring file and renames it.
 * Times go through stat and utimensat, converted between timespec and milliseconds. Failures end
 * in Fail, which logs and returns false.
 */
#include "engine/platform/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/log/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string_view operation, std::string_view path, std::string_view reason) {
    Debug::LogError("Files." + std::string(operation) + ": '" + std::string(path) + "': " + std::string(reason));
    return false;
}

bool CheckPath(std::string_view operation, std::string_view path) {
    return !path.empty() || Fail(operation, path, "the path is empty");
}

std::string ReadFile(std::string_view operation, std::string_view path) {
    if (!CheckPath(operation, path)) {
        return {};
    }
    std::error_code error;
    if (!fs::is_regular_file(fs::path(path), error)) {
        // A missing path sets the error and gives the system's reason; a folder is found without
        // error, so it gets the fixed text.
        Fail(operation, path, error ? error.message() : "not a file");
        return {};
    }
    std::ifstream stream{fs::path(path), std::ios::binary};
    if (!stream.is_open()) {
        Fail(operation, path, "cannot be opened");
        return {};
    }
    // Copies the bytes unchanged, zero bytes and line ends included. The braces matter: with
    // parentheses this line would declare a function.
    std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        Fail(operation, path, "cannot be read");
        return {};
    }
    return content;
}

// The stream's state gathers failures from all steps: a file that did not open makes the write
// fail too. Closing before the test is needed because buffered bytes may reach the disk only then,
// and a full disk would otherwise go unnoticed.
bool WriteWhole(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream stream{file, std::ios::binary | std::ios::trunc};
    stream.write(data, static_cast<std::streamsize>(size));
    stream.close();
    return static_cast<bool>(stream);
}

bool WriteFile(std::string_view operation, std::string_view path, const char* data, std::size_t size) {
    if (!CheckPath(operation, path)) {
        return false;
    }
    const fs::path target(path);
    std::error_code error;
    // A bare name such as "save.dat" has no parent, and creating an empty path would be an error.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
        if (error) {
            return Fail(operation, path, "cannot create its folder: " + error.message());
        }
    }
    // Written beside the target and renamed over it, so that readers see the old file or the new
    // one, never a part of the new one.
    fs::path partial = target;
    // Appends to the name without a separator: "data/save.dat" becomes "data/save.dat.partial".
    // Being in the same folder keeps both names on one file system, which rename needs. Two
    // writers of one target would share this name.
    partial += ".partial";
    std::error_code ignored;
    if (!WriteWhole(partial, data, size)) {
        fs::remove(partial, ignored);
        return Fail(operation, path, "cannot be written");
    }
    fs::rename(partial, target, error);
    if (error) {
        // Cleans up with the other error code, so that the reason of the failed rename is still
        // there for the message.
        fs::remove(partial, ignored);
        return Fail(operation, path, "cannot be replaced: " + error.message());
    }
    return true;
}

// Drops what is below a millisecond. tv_nsec counts forward even before 1970, so -2 s with
// 500000000 ns gives -2000 + 500 = -1500.
std::int64_t ToMilliseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

timespec ToTimespec(std::int64_t milliseconds) {
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t rest = milliseconds % 1000;
    // Division rounds toward zero, but nanoseconds must lie between 0 and 999999999. For -1500 it
    // gives -1 s and -500 ms, moved here to -2 s and 500 ms, the same moment.
    if (rest < 0) {
        seconds -= 1;
        rest += 1000;
    }
    return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 1000000)};
}

std::int64_t FileTime(std::string_view operation, std::string_view path, bool access) {
    if (!CheckPath(operation, path)) {
        return 0;
    }
    struct stat status {};
    // The copy into a string adds the terminating zero that a string_view does not promise. stat
    // follows links, so the time is that of the file pointed to.
    if (stat(std::string(path).c_str(), &status) != 0) {
        Fail(operation, path, std::strerror(errno));
        return 0;
    }
    return ToMilliseconds(access ? status.st_atim : status.st_mtim);
}

bool SetFileTime(std::string_view operation, std::string_view path, std::int64_t milliseconds, bool access) {
    if (!CheckPath(operation, path)) {
        return false;
    }
    const timespec omit{0, UTIME_OMIT};
    const timespec time = ToTimespec(milliseconds);
    // The system takes the access time first and the write time second. UTIME_OMIT leaves the
    // other one alone, so setting one never disturbs its neighbour.
    const timespec times[2] = {access ? time : omit, access ? omit : time};
    if (utimensat(AT_FDCWD, std::string(path).c_str(), times, 0) != 0) {
        return Fail(operation, path, std::strerror(errno));
    }
    return true;
}

} // namespace

bool Files::Exists(std::string_view path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(fs::path(path), error);
}

std::vector<std::uint8_t> Files::ReadAllBytes(std::string_view path) {
    const std::string content = ReadFile("ReadAllBytes", path);
    // Each char converts modulo 256, so bytes above 127 keep their value even where char is
    // signed. The content exists twice for a moment.
    return {content.begin(), content.end()};
}

std::string Files::ReadAllText(std::string_view path) {
    return ReadFile("ReadAllText", path);
}

bool Files::WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes) {
    return WriteFile("WriteAllBytes", path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::WriteAllText(std::string_view path, std::string_view text) {
    return WriteFile("WriteAllText", path, text.data(), text.size());
}

bool Files::Delete(std::string_view path) {
    if (!CheckPath("Delete", path)) {
        return false;
    }
    const fs::path target(path);
    std::error_code error;
    // The link itself is examined, so a link to a folder passes the folder check below and is
    // deleted, while the folder stays.
    const fs::file_status status = fs::symlink_status(target, error);
    if (!fs::exists(status)) {
        return true;
    }
    if (fs::is_directory(status)) {
        return Fail("Delete", path, "is a folder");
    }
    fs::remove(target, error);
    if (error) {
        return Fail("Delete", path, error.message());
    }
    return true;
}

std::int64_t Files::LastWriteTime(std::string_view path) {
    return FileTime("LastWriteTime", path, false);
}
std::int64_t Files::LastAccessTime(std::string_view path) {
    return FileTime("LastAccessTime", path, true);
}

bool Files::SetLastWriteTime(std::string_view path, std::int64_t millisecondsSince1970) {
    return SetFileTime("SetLastWriteTime", path, millisecondsSince1970, false);
}

bool Files::SetLastAccessTime(std::string_view path, std::int64_t millisecondsSince1970) {
    return SetFileTime("SetLastAccessTime", path, millisecondsSince1970, true);
}

} // namespace engine
