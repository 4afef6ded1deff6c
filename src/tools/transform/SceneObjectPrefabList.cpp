/*
 * Sorts a list of templates by name, reports names used twice and looks templates up by name.
 */
#include "src/tools/transform/SceneObjectPrefabList.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"

namespace parkgame {

using BriskenMethodLibrary::BriskenMethod;

void SceneObjectPrefabList::Describe(engine::TypeBuilder<SceneObjectPrefabList>& t) {
    t.field("prefabs", &SceneObjectPrefabList::prefabs);
    t.op("SortPrefabList", &SceneObjectPrefabList::SortPrefabList);
}

void SceneObjectPrefabList::SortPrefabList() {
    // Missing entries go first, because the loop below reads each entry's name unchecked.
    BriskenMethod::ClearNullItem(prefabs);
    BriskenMethod::SortByName(prefabs, false);
    // Sorting has put equal names side by side, so comparing neighbours is enough; three of a kind
    // give two reports.
    for (std::size_t index = 1; index < prefabs.size(); ++index) {
        if (prefabs[index]->name == prefabs[index - 1]->name) {
            engine::Debug::LogError(
                fmt::format("{}Error name Conflict with element index {} and {}", name(), index - 1, index),
                gameObject());
        }
    }
}

std::shared_ptr<engine::Template> SceneObjectPrefabList::GetPrefab(std::string_view name) const {
    for (auto entry = prefabs.rbegin(); entry != prefabs.rend(); ++entry) {
        // The lookup may run before a sort, so missing entries are still possible here.
        if (*entry && (*entry)->name == name) {
            return *entry;
        }
    }
    return nullptr;
}

} // namespace parkgame
