/*
 * Keeps one selection for the whole program as a list of references in the order of adding. It is
 * emptied when the engine runs its reset stage.
 */
#include "src/tools/editor/EditorSelection.h"

#include <algorithm>

#include "engine/core/Systems.h"

namespace parkgame {

namespace {

std::vector<engine::Ref<engine::GameObject>>& Selected() {
    // Built on first use, so it is ready whichever file's static objects start first.
    static std::vector<engine::Ref<engine::GameObject>> selected;
    return selected;
}

const engine::SystemRegistration clearOnReset(engine::Stage::Reset, 0, [] { Selected().clear(); });

} // namespace

void EditorSelection::Select(engine::GameObject* object) {
    Clear();
    Add(object);
}

void EditorSelection::Add(engine::GameObject* object) {
    // Null and already selected objects are ignored, so an object appears once.
    if (object != nullptr && !Contains(object)) {
        Selected().emplace_back(object);
    }
}

void EditorSelection::Clear() {
    Selected().clear();
}

bool EditorSelection::Contains(const engine::GameObject* object) {
    return object != nullptr &&
           std::any_of(Selected().begin(), Selected().end(), [object](const auto& entry) { return entry == object; });
}

std::vector<engine::GameObject*> EditorSelection::objects() {
    std::vector<engine::GameObject*> live;
    for (const auto& entry : Selected()) {
        // Entries whose object is gone are skipped here but stay in the list.
        if (entry) {
            live.push_back(entry.get());
        }
    }
    return live;
}

} // namespace parkgame
