/*
 * Registers the `sceneList` field by name in the type description.
 */
#include "src/shell/SceneLoadingList.h"

namespace parkgame {

void SceneLoadingList::Describe(engine::TypeBuilder<SceneLoadingList>& t) {
    t.field("sceneList", &SceneLoadingList::sceneList);
}

} // namespace parkgame
