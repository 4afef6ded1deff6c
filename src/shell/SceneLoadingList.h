#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace parkgame {

// The scene names offered by the development scene switcher.
class SceneLoadingList : public engine::Behaviour {
    ENGINE_COMPONENT(SceneLoadingList, engine::Behaviour)
public:
    std::vector<std::string> sceneList;

    static void Describe(engine::TypeBuilder<SceneLoadingList>& t);
};

} // namespace parkgame
