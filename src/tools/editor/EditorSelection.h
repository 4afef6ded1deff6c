#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace parkgame {

// The objects selected in the scene editor.
class EditorSelection {
public:
    static void Select(engine::GameObject* object);
    static void Add(engine::GameObject* object);
    static void Clear();
    static bool Contains(const engine::GameObject* object);
    // The selected objects that still exist.
    static std::vector<engine::GameObject*> objects();
};

} // namespace parkgame
