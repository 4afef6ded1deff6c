#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace parkgame {

// The scene editor's command menu, in the immediate-mode GUI: one button per target object, component
// and described operation without an argument, in that order, one under the other from the top of
// `area`. A click runs the command through EditorCommands, so an input script can drive the tools.
class ToolCommandPanel : public engine::Behaviour {
    ENGINE_COMPONENT(ToolCommandPanel, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    // What the scene editor has selected when the scene opens.
    std::vector<engine::Ref<engine::GameObject>> selected;
    engine::Rect area{10, 10, 320, 0};
    float buttonHeight = 20;

    static void Describe(engine::TypeBuilder<ToolCommandPanel>& t);

    void Start() override;
    void OnGUI() override;
};

} // namespace parkgame
