#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/time/Coroutine.h"
#include "src/promo/PromotResponseBodies.h"

namespace parkgame {

enum class PromotResourceInfoLoaderState { None = 0, InRequesting = 1, Success = 2, Failed = 3, DelayInRequesting = 4 };

// The download state of one resource of a promoted game; the resource id is its identity.
class PromotResourceInfoLoader {
public:
    PromotResourceInfoLoaderState state = PromotResourceInfoLoaderState::None;
    PromotResponseBodyResourceInfo resourceInfo;
    // The file content that passed the MD5 test.
    std::vector<std::uint8_t> data;
    std::shared_ptr<engine::Sprite> _sprite;
    std::string _filePath;
    // Real time of the last failure, so that a retry waits for the reconnect delay.
    double failedAt = -std::numeric_limits<double>::infinity();
    // The download task under way, stopped when the resource changes under it.
    engine::CoroutineHandle task;

    PromotResourceInfoLoader() = default;
    explicit PromotResourceInfoLoader(PromotResponseBodyResourceInfo info) : resourceInfo(std::move(info)) {}

    bool InRequesting() const {
        return state == PromotResourceInfoLoaderState::InRequesting ||
               state == PromotResourceInfoLoaderState::DelayInRequesting;
    }
    // Accepts the bytes when they match the record's MD5 and stores them in the cache.
    void SetData(std::span<const std::uint8_t> bytes, bool cacheFile);
    // Lowercase hex MD5 of the bytes, compared exactly with `md5`.
    static bool CheckMd5(std::span<const std::uint8_t> bytes, std::string_view md5);
    std::shared_ptr<engine::Sprite> GetSprite();
    std::string GetFilePath();
    std::string GetCachesDirFilePath() const;
    void ResetInfo(PromotResponseBodyResourceInfo info);
    std::string ToString() const;
};

using PromotLoader = std::shared_ptr<PromotResourceInfoLoader>;
using PromotLoaderList = std::vector<PromotLoader>;

// Loader lists, matched by resource id.
int IndexOf(const PromotLoaderList& list, const PromotLoader& loader);
int IndexOf(const PromotLoaderList& list, const PromotResponseBodyResourceInfo& info);
bool Contains(const PromotLoaderList& list, const PromotLoader& loader);
void AddWithCheck(PromotLoaderList& list, const PromotLoader& loader);
bool RemoveWithCheck(PromotLoaderList& list, const PromotLoader& loader);

// All loaders of one resource type.
struct PromotResourceInfoLoaderArray {
    PromotResourceType resourceType = PromotResourceType::Icon;
    PromotLoaderList loaders;

    // The loaders of the type; an empty array for it is appended when there is none.
    static PromotLoaderList& GetLoaders(std::vector<PromotResourceInfoLoaderArray>& arrays, PromotResourceType type);
};

// Games whose resources of these types are all loaded.
struct PromotResourceReadyInfo {
    std::vector<PromotResourceType> resourceTypes;
    PromotGameList resourceReadyGames;
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::PromotResourceInfoLoaderState, {parkgame::PromotResourceInfoLoaderState::None, "None"},
                  {parkgame::PromotResourceInfoLoaderState::InRequesting, "InRequesting"},
                  {parkgame::PromotResourceInfoLoaderState::Success, "Success"},
                  {parkgame::PromotResourceInfoLoaderState::Failed, "Failed"},
                  {parkgame::PromotResourceInfoLoaderState::DelayInRequesting, "DelayInRequesting"})
