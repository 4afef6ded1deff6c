/*
 * Keeps downloaded promotion files in one folder and trims them by age. The first call that needs
 * the folder resolves it for the platform and remembers it until Reset clears it. Saving, finding
 * and deleting take bare file names, which are checked before they are joined to that folder; an
 * empty path reports failure or absence. ClaimCachesDirFiles limits videos and other files
 * separately.
 */
#include "src/promo/PromotCache.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/platform/Application.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Files.h"
#include "src/promo/PromotDebug.h"

namespace parkgame {

namespace {

// The trailing slash matters, because file names are appended to the folder directly.
constexpr std::string_view kFolderName = "cachePromot/";
constexpr std::string_view kVideoPrefix = "4_";

// Hooks Reset into the engine's reset stage, so folders resolved earlier are not carried past it.
engine::SystemRegistration reset(engine::Stage::Reset, 0, &PromotCache::Reset);

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

// The path without its last `count` components, ending in "/".
std::string DropComponents(std::string path, int count) {
    std::filesystem::path folder = std::filesystem::path(path).lexically_normal();
    // A trailing slash leaves an empty last component, which would use up one of the drops.
    // Removing it first makes /a/b/c and /a/b/c/ both give /a/ for a count of 2.
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    for (int i = 0; i < count; ++i) {
        folder = folder.parent_path();
    }
    return WithSlash(folder.string());
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

void ClampFileCount(std::vector<std::string>& files, int maximum) {
    // A maximum of zero or less means no limit, not an empty cache.
    if (maximum <= 0 || static_cast<int>(files.size()) <= maximum) {
        return;
    }
    std::vector<std::pair<std::int64_t, std::string>> byTime;
    for (const std::string& file : files) {
        byTime.emplace_back(engine::Files::LastWriteTime(file), file);
    }
    // Newest first by write time; files with equal times keep their listed order.
    std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Deletes from the oldest up to index maximum: with 5 files and a maximum of 3, entries 4 and
    // 3 go and 0 to 2 stay.
    for (std::size_t i = byTime.size(); i-- > static_cast<std::size_t>(maximum);) {
        const std::string& file = byTime[i].second;
        PromotDebug::PrintMessage("Delete Cache File" + FileName(file) + " -> " +
                                  std::to_string(engine::Files::LastAccessTime(file)));
        engine::Files::Delete(file);
    }
}

} // namespace

void PromotCache::Resolve() {
    std::string temporary = engine::Application::temporaryCachePath();
    std::string folder;
    if (engine::Application::isEditor()) {
        _SelfCacheDir = temporary;
        // Two levels up from the temporary folder: /a/b/c leads to /a/cachePromot/.
        folder = DropComponents(temporary, 2) + std::string(kFolderName);
    } else if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        _SelfCacheDir = folder = temporary + "/";
    } else if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        _SelfCacheDir = temporary + "/";
        // Cuts the path where "Android" first appears, so /storage/x/Android/data/y/cache becomes
        // /storage/x/cachePromot/, outside the app's own folder. Without that part the app's own
        // cache folder serves.
        std::size_t android = _SelfCacheDir.find("Android");
        folder =
            android == std::string::npos ? _SelfCacheDir : _SelfCacheDir.substr(0, android) + std::string(kFolderName);
    } else {
        _SelfCacheDir = folder = engine::Application::streamingAssetsPath() + "/";
    }
    // The shared folder may be refused, so both its creation and its presence are tested before
    // falling back to the app's own folder.
    if (!engine::Directories::Create(folder) || !engine::Directories::Exists(folder)) {
        PromotDebug::LogError("PromotCache --> Common CacheFolder:" + folder +
                              " Access Denied! --> Use Self Cache Folder:" + _SelfCacheDir);
        // The editor branch stores its folder without adding a slash, and the later joins need
        // one.
        folder = WithSlash(_SelfCacheDir);
        engine::Directories::Create(folder);
    }
    _CachesDir = folder;
    PromotDebug::PrintMessage("PromotCache.CachesDir:" + _CachesDir);
}

const std::string& PromotCache::CachesDir() {
    if (_CachesDir.empty()) {
        Resolve();
    }
    return _CachesDir;
}

const std::string& PromotCache::SelfCacheDir() {
    // Called for its effect: resolving the common folder also fills _SelfCacheDir.
    CachesDir();
    return _SelfCacheDir;
}

std::string PromotCache::GetCacheFullPath(std::string_view fileName) {
    return CachesDir() + std::string(fileName);
}

bool PromotCache::IsSafeFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") {
        return false;
    }
    return std::none_of(fileName.begin(), fileName.end(), [](char each) {
        // Unsigned, so that bytes above 0x7f, as in UTF-8 names, are not negative and taken for
        // control characters.
        auto code = static_cast<unsigned char>(each);
        return each == '/' || each == '\\' || code < 0x20 || code == 0x7f;
    });
}

// Returns the full path, or an empty string when the name is refused or the write fails. An
// existing file is kept and its path returned, with the new bytes ignored, unless overrideFile is
// set.
std::string PromotCache::SaveFileToCachesDir(std::string_view fileName, std::span<const std::uint8_t> bytes,
                                             bool overrideFile) {
    if (!IsSafeFileName(fileName)) {
        PromotDebug::LogError("SaveFileToCachesDir: \"" + std::string(fileName) + "\" is no file name of the cache");
        return {};
    }
    std::string path = GetCacheFullPath(fileName);
    if (engine::Files::Exists(path) && !overrideFile) {
        return path;
    }
    if (!engine::Files::WriteAllBytes(path, bytes)) {
        PromotDebug::LogError("SaveFileToCachesDir WriteAllBytes :" + path +
                              "-> bytes:" + std::to_string(bytes.size()) +
                              " ExceptionType IOException --> Error:the file could not be written");
        return {};
    }
    return path;
}

bool PromotCache::CheckCachesDirFileExit(std::string_view fileName) {
    return !CheckCachesDirFileExitPath(fileName).empty();
}

bool PromotCache::CheckCachesDirFileExit(std::string_view fileName, std::string& path) {
    path = CheckCachesDirFileExitPath(fileName);
    return !path.empty();
}

// A refused name and a missing file look the same to the caller: both give an empty path.
std::string PromotCache::CheckCachesDirFileExitPath(std::string_view fileName) {
    if (!IsSafeFileName(fileName)) {
        return {};
    }
    std::string path = GetCacheFullPath(fileName);
    return engine::Files::Exists(path) ? path : std::string();
}

bool PromotCache::DeleteCachesDirFile(std::string_view fileName) {
    // The name check comes first, so a refused name returns false before any delete is tried.
    return IsSafeFileName(fileName) && engine::Files::Delete(GetCacheFullPath(fileName));
}

// Each group has its own limit, so many images cannot push out videos. Whatever lacks the video
// prefix counts as an image.
void PromotCache::ClaimCachesDirFiles(int maxVideoCount, int maxImageCount) {
    std::vector<std::string> videos;
    std::vector<std::string> images;
    for (const std::string& file : engine::Directories::GetFiles(CachesDir())) {
        (FileName(file).starts_with(kVideoPrefix) ? videos : images).push_back(file);
    }
    PromotDebug::PrintMessage("Video Count:" + std::to_string(videos.size()) +
                              " maxVideoCount:" + std::to_string(maxVideoCount));
    ClampFileCount(videos, maxVideoCount);
    PromotDebug::PrintMessage("Image Count:" + std::to_string(images.size()) +
                              " maxImageCount:" + std::to_string(maxImageCount));
    ClampFileCount(images, maxImageCount);
}

void PromotCache::Reset() {
    // An empty _CachesDir is what makes the next CachesDir call resolve both folders again.
    _CachesDir.clear();
    _SelfCacheDir.clear();
}

} // namespace parkgame
