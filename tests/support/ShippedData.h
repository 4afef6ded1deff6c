#pragma once

#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"

namespace testing_support {

inline const std::filesystem::path kShippedData = std::filesystem::path(PARK_SOURCE_DIR) / "data";

// A fresh engine reading the game's own resources and scenes, with preferences in memory only.
inline void UseShippedData() {
    engine::Engine::Reset();
    engine::Prefs::UseMemory();
    engine::Resources::SetRoot(kShippedData / "resources");
    engine::SceneManager::SetSceneFolder(kShippedData / "scenes");
}

} // namespace testing_support
