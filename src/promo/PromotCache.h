#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace parkgame {

// The folder on the device where downloaded promotion files are kept, shared with the publisher's other
// games where the platform allows it. A file is never overwritten, and only names that are a single entry
// of the folder are read or written.
class PromotCache {
public:
    // Ends in "/"; resolved on first use.
    static const std::string& CachesDir();
    static const std::string& SelfCacheDir();
    static std::string GetCacheFullPath(std::string_view fileName);
    // The full path of the file, or empty after an error (a bad name, an unwritable folder).
    static std::string SaveFileToCachesDir(std::string_view fileName, std::span<const std::uint8_t> bytes,
                                           bool overrideFile);
    static bool CheckCachesDirFileExit(std::string_view fileName);
    // The full path when the file exists, else empty.
    static bool CheckCachesDirFileExit(std::string_view fileName, std::string& path);
    static std::string CheckCachesDirFileExitPath(std::string_view fileName);
    static bool DeleteCachesDirFile(std::string_view fileName);
    // Keeps the newest videos and other files by write time; 0 or less keeps all.
    static void ClaimCachesDirFiles(int maxVideoCount, int maxImageCount);
    // Not empty, not "." or "..", and no path separator or control character.
    static bool IsSafeFileName(std::string_view fileName);
    // Forgets the resolved folders (a new run).
    static void Reset();

private:
    static void Resolve();
    static inline std::string _CachesDir;
    static inline std::string _SelfCacheDir;
};

} // namespace parkgame
