#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// A button target of the development scene: goes to a scene by way of the loading scene, as the
// game's menus do.
class LoadingDemo : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingDemo, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<LoadingDemo>& t);

    void LoadThroughLoading(std::string sceneName);
};

} // namespace parkgame
