/*
 * Registers the swap settings and copies one object's place in the hierarchy to another, doing
 * nothing if either transform is null.
 */
#include "src/tools/transform/SceneObjectPrefabReplace.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void SceneObjectPrefabReplace::Describe(engine::TypeBuilder<SceneObjectPrefabReplace>& t) {
    t.field("targetPrefab", &SceneObjectPrefabReplace::targetPrefab)
        .field("prefabList", &SceneObjectPrefabReplace::prefabList)
        .field("usePrefabName", &SceneObjectPrefabReplace::usePrefabName)
        .field("ignoreLocalScale", &SceneObjectPrefabReplace::ignoreLocalScale);
}

void SceneObjectPrefabReplace::CopyTransformInfo(const engine::Transform* source, engine::Transform* target,
                                                 bool usePrefabName, bool ignoreLocalScale) {
    if (source == nullptr || target == nullptr) {
        return;
    }
    if (!usePrefabName) {
        target->gameObject()->setName(source->gameObject()->name());
    }
    // Read before SetParent, since changing the parent can alter the local scale.
    const engine::Vector3 ownScale = target->localScale();
    // The parent comes first: the sibling index counts within it, and the local values set below
    // are relative to it.
    target->SetParent(source->parent());
    target->SetSiblingIndex(source->GetSiblingIndex());
    target->setLocalPosition(source->localPosition());
    target->setLocalRotation(source->localRotation());
    target->setLocalScale(ignoreLocalScale ? ownScale : source->localScale());
}

} // namespace parkgame
