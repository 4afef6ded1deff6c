#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file access. Nothing here throws: a failure gives false or an empty result and one error
// line in the log naming the file and the reason.
class Files {
public:
    // True for an existing regular file.
    static bool Exists(std::string_view path);
    static std::vector<std::uint8_t> ReadAllBytes(std::string_view path);
    static std::string ReadAllText(std::string_view path);
    // Creates the missing folders. The file is replaced whole: a write that fails part-way leaves
    // the old content as it was.
    static bool WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes);
    static bool WriteAllText(std::string_view path, std::string_view text);
    // True when no file is left at the path, also when there was none.
    static bool Delete(std::string_view path);

    // Milliseconds since 1970 UTC; 0 (as old as a file can look) when the file cannot be read.
    static std::int64_t LastWriteTime(std::string_view path);
    static std::int64_t LastAccessTime(std::string_view path);
    static bool SetLastWriteTime(std::string_view path, std::int64_t millisecondsSince1970);
    static bool SetLastAccessTime(std::string_view path, std::int64_t millisecondsSince1970);
};

} // namespace engine
