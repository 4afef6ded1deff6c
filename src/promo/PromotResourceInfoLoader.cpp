/*
 * Carries one downloaded resource from raw bytes to a usable picture or file, and keeps lists of
 * such loaders. SetData decides between Success and Failed; GetSprite and GetFilePath then produce
 * their results on demand and keep them for later calls. ResetInfo drops those results and returns
 * the loader to None for a new record. The list functions compare resource ids, not pointers, so
 * two loader objects for the same resource count as one.
 */
#include "src/promo/PromotResourceInfoLoader.h"

#include <algorithm>

#include "engine/platform/Digest.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/promo/PromotCache.h"
#include "src/promo/PromotDebug.h"

namespace parkgame {

namespace {
// Only the size the texture is created with; the sprite takes its size from the texture after
// decoding.
constexpr int kPictureSide = 512;
}

void PromotResourceInfoLoader::SetData(std::span<const std::uint8_t> bytes, [[maybe_unused]] bool cacheFile) {
    // Empty bytes or a record without an MD5 count as a failed check, so a file that cannot be
    // verified is never stored.
    if (!bytes.empty() && !resourceInfo.md5.empty() && CheckMd5(bytes, resourceInfo.md5)) {
        std::string path = PromotCache::SaveFileToCachesDir(resourceInfo.GetCacheFileName(), bytes, false);
        // Success also needs a path from the cache. When saving gives none, control falls through
        // to the failure steps below even though the MD5 matched.
        if (!path.empty()) {
            data.assign(bytes.begin(), bytes.end());
            _filePath = path;
            state = PromotResourceInfoLoaderState::Success;
            return;
        }
    } else {
        PromotDebug::LogError("Error Data File MD5" + resourceInfo.ToString());
    }
    data.clear();
    state = PromotResourceInfoLoaderState::Failed;
    failedAt = engine::Time::realtimeSinceStartup();
}

bool PromotResourceInfoLoader::CheckMd5(std::span<const std::uint8_t> bytes, std::string_view md5) {
    std::string actual = engine::Digest::Md5Hex(bytes);
    // An MD5 is 16 bytes, or 32 hex digits. A shorter text is filled with zeros on the left, so 31
    // digits get one "0" in front, and the exact comparison below is not upset by missing leading
    // zeros.
    if (actual.size() < 32) {
        actual.insert(0, 32 - actual.size(), '0');
    }
    if (actual == md5) {
        return true;
    }
    PromotDebug::Log(engine::text::Format("FileMD5:{0}, current md5 {1}", actual, md5));
    return false;
}

std::shared_ptr<engine::Sprite> PromotResourceInfoLoader::GetSprite() {
    // A sprite made earlier is returned at once, whatever the state. Without one, any state but
    // Success gives null and nothing is decoded.
    if (_sprite || state != PromotResourceInfoLoaderState::Success) {
        return _sprite;
    }
    if (data.empty()) {
        PromotDebug::LogError("Data Load Error with empty");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(kPictureSide, kPictureSide, engine::TextureFormat::RGB24, false);
    if (!texture->LoadImage(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))) {
        PromotDebug::LogError(resourceInfo.url + "except :the picture could not be decoded");
        // Bytes can pass the MD5 test and still not be a picture. The loader then becomes Failed
        // with a new failure time, so a caller that gets null should read the state again.
        data.clear();
        _sprite.reset();
        state = PromotResourceInfoLoaderState::Failed;
        failedAt = engine::Time::realtimeSinceStartup();
        return nullptr;
    }
    _sprite = engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, {0.5f, 0.5f});
    return _sprite;
}

// SetData has normally filled the path already. The cache lookup serves a loader that is in
// Success without a path, and its result is kept.
std::string PromotResourceInfoLoader::GetFilePath() {
    if (!_filePath.empty() || state != PromotResourceInfoLoaderState::Success) {
        return _filePath;
    }
    if (data.empty()) {
        PromotDebug::LogError("Data Load Error with empty");
        return {};
    }
    _filePath = GetCachesDirFilePath();
    return _filePath;
}

std::string PromotResourceInfoLoader::GetCachesDirFilePath() const {
    return PromotCache::CheckCachesDirFileExitPath(resourceInfo.GetCacheFileName());
}

// The failure time and the task are left as they are. Bytes given to SetData after this are tested
// against the new record's MD5, so a download for the old record should be stopped first.
void PromotResourceInfoLoader::ResetInfo(PromotResponseBodyResourceInfo info) {
    resourceInfo = std::move(info);
    _sprite.reset();
    data.clear();
    state = PromotResourceInfoLoaderState::None;
    _filePath.clear();
}

std::string PromotResourceInfoLoader::ToString() const {
    return engine::text::Format("({0},{1})", resourceInfo.resource_id, engine::EnumToString(state));
}

// Entries are dereferenced without a test, so the list must not contain null loaders.
int IndexOf(const PromotLoaderList& list, const PromotResponseBodyResourceInfo& info) {
    auto found = std::find_if(list.begin(), list.end(), [&info](const PromotLoader& each) {
        return each->resourceInfo.resource_id == info.resource_id;
    });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

int IndexOf(const PromotLoaderList& list, const PromotLoader& loader) {
    return IndexOf(list, loader->resourceInfo);
}

bool Contains(const PromotLoaderList& list, const PromotLoader& loader) {
    return IndexOf(list, loader) >= 0;
}

// When the id is already present the loader in the list stays and the new one is not added, even
// if it is a different object.
void AddWithCheck(PromotLoaderList& list, const PromotLoader& loader) {
    if (!Contains(list, loader)) {
        list.push_back(loader);
    }
}

// Removes the first entry with the same id, which may be another object than the one passed. The
// order of the rest is kept.
bool RemoveWithCheck(PromotLoaderList& list, const PromotLoader& loader) {
    int index = IndexOf(list, loader);
    if (index < 0) {
        return false;
    }
    list.erase(list.begin() + index);
    return true;
}

PromotLoaderList& PromotResourceInfoLoaderArray::GetLoaders(std::vector<PromotResourceInfoLoaderArray>& arrays,
                                                            PromotResourceType type) {
    for (PromotResourceInfoLoaderArray& array : arrays) {
        if (array.resourceType == type) {
            return array.loaders;
        }
    }
    // Appending can move the whole vector, so a reference from an earlier call may no longer be
    // valid after a call for a type that was not there yet.
    arrays.push_back(PromotResourceInfoLoaderArray{type, {}});
    return arrays.back().loaders;
}

} // namespace parkgame
