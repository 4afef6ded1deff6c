#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "src/tools/transform/SceneObjectPrefabList.h"

namespace parkgame {

// The settings of the scene editor's template swap, and the copy of placement it uses.
class SceneObjectPrefabReplace : public engine::Behaviour {
    ENGINE_COMPONENT(SceneObjectPrefabReplace, engine::Behaviour)
public:
    std::shared_ptr<engine::Template> targetPrefab;
    engine::Ref<SceneObjectPrefabList> prefabList;
    bool usePrefabName = false;
    bool ignoreLocalScale = false;

    static void Describe(engine::TypeBuilder<SceneObjectPrefabReplace>& t);

    // Gives the target the source's parent, sibling index, local position and rotation, its local scale
    // unless `ignoreLocalScale`, and its name unless `usePrefabName`.
    static void CopyTransformInfo(const engine::Transform* source, engine::Transform* target, bool usePrefabName,
                                  bool ignoreLocalScale);
};

} // namespace parkgame
