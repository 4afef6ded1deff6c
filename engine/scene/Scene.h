#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A value naming a loaded (or once loaded) scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(SceneHandle handle) : handle_(handle) {}

    SceneHandle handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    const std::string& path() const;
    int buildIndex() const;
    int rootCount() const;
    // Whether its file could not be read or built, so that it holds none of its objects.
    bool loadFailed() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    SceneHandle handle_;
};

} // namespace engine
