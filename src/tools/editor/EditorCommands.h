#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace parkgame {

// What the scene editor's menus do to a component, headless: reset it, or run one of its described
// operations by name. Each command is logged.
class EditorCommands {
public:
    // Runs the component's reset hook, as attaching it in the scene editor does.
    static void Reset(engine::Component& component);
    // False, with an error, when the component's type has no such operation without an argument.
    static bool Run(engine::Component& component, std::string_view operation);
};

} // namespace parkgame
