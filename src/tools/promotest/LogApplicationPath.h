#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace parkgame {

// The diagnostics panel: the running time, the application's folders and the promotion cache, and a copy
// of files shipped with the game into that cache.
class LogApplicationPath : public engine::Behaviour {
    ENGINE_COMPONENT(LogApplicationPath, engine::Behaviour)
public:
    std::string timeFormat = "{0}";
    engine::Ref<engine::Text> timeText;
    // A multi-line field used as the panel's log.
    engine::Ref<engine::InputField> infoText;
    // Names relative to the shipped-files folder.
    std::vector<std::string> ItemPaths;

    static void Describe(engine::TypeBuilder<LogApplicationPath>& t);

    static const std::string& CachesDir();
    // The written or existing file's path; an existing file is kept.
    static std::string SaveFileToCachesDir(std::string_view fileName, std::span<const std::uint8_t> data);
    // Names that stay inside the shipped-files folder: no absolute path and no ".." part.
    static bool IsShippedItemName(std::string_view name);

    void LogApplicationPathInfo();
    void AsppendInfo(const std::string& info);
    // One file per step, a frame between files; may run several times at once.
    engine::Coroutine TryToCacheItem();
    void Reload();
    void Quit();
    void OpenCacheFolder();

    void Update() override;

private:
    void CacheItem(const std::string& item, const std::vector<std::uint8_t>& data);
};

} // namespace parkgame
