#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/Template.h"

namespace parkgame {

// A list of resource templates, kept sorted by name, that tools pick from by name.
class SceneObjectPrefabList : public engine::Behaviour {
    ENGINE_COMPONENT(SceneObjectPrefabList, engine::Behaviour)
public:
    std::vector<std::shared_ptr<engine::Template>> prefabs;

    static void Describe(engine::TypeBuilder<SceneObjectPrefabList>& t);

    // Drops missing entries, sorts by name and reports every two neighbours of the same name.
    void SortPrefabList();
    // The last entry of that exact name.
    std::shared_ptr<engine::Template> GetPrefab(std::string_view name) const;
};

} // namespace parkgame
