#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

// Loads the scenes of the build list (data/scenes/build.json) from data/scenes/<name>.json.
class SceneManager {
public:
    // The folder with build.json and the scene files; reads the build list.
    static void SetSceneFolder(const std::filesystem::path& folder);
    static void SetBuildList(std::vector<std::string> names);
    static int sceneCountInBuildSettings();
    // The scene name at a build index, or "" when there is none.
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    static int GetBuildIndexByName(std::string_view name);

    static Scene GetActiveScene();
    static bool SetActiveScene(const Scene& scene);
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);

    // Synchronous loads happen after LateUpdate of the current frame.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null, with an error, for a scene that is not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    // Called after a loaded scene's objects got Awake and OnEnable, before their Start.
    static Event<Scene, LoadSceneMode>& sceneLoaded();

    // The frame loop's step for loads that became due.
    static void ProcessLoads();
    static void Reset();
};

} // namespace engine
