/*
 * Draws a column of buttons, one for each argument-free operation of the targets' components, and
 * runs the clicked one through EditorCommands. On start it also adds its listed objects to the
 * editor selection.
 */
#include "src/tools/editor/ToolCommandPanel.h"

#include <fmt/format.h>

#include "engine/gui/Gui.h"
#include "src/tools/editor/EditorCommands.h"
#include "src/tools/editor/EditorSelection.h"

namespace parkgame {

void ToolCommandPanel::Describe(engine::TypeBuilder<ToolCommandPanel>& t) {
    t.field("targets", &ToolCommandPanel::targets)
        .field("selected", &ToolCommandPanel::selected)
        .field("area", &ToolCommandPanel::area)
        .field("buttonHeight", &ToolCommandPanel::buttonHeight);
}

void ToolCommandPanel::Start() {
    // Adding keeps what is already selected, and empty references are ignored by Add.
    for (const auto& object : selected) {
        EditorSelection::Add(object.get());
    }
}

void ToolCommandPanel::OnGUI() {
    // A command may add or remove components, so it runs once the walk over them is done.
    engine::Ref<engine::Component> clicked;
    std::string clickedOperation;
    int row = 0;
    for (const auto& target : targets) {
        if (!target) {
            continue;
        }
        for (const auto& component : target->components()) {
            // Each type lists only its own operations, so the walk climbs to the base types to
            // include inherited ones.
            for (const engine::TypeInfo* type = &component->GetType(); type != nullptr; type = type->base()) {
                for (const engine::OperationInfo& operation : type->ownOperations()) {
                    if (operation.takesArgument) {
                        continue;
                    }
                    // Rows are counted across all targets. With area.y 10 and buttonHeight 30, row
                    // 2 starts at 70 and is 28 high, leaving a gap of 2.
                    const engine::Rect button(area.x, area.y + buttonHeight * static_cast<float>(row), area.width,
                                              buttonHeight - 2);
                    ++row;
                    const std::string label =
                        fmt::format("{}: {}.{}", target->name(), component->GetType().name(), operation.name);
                    if (engine::Gui::Button(button, label)) {
                        clicked = component.get();
                        clickedOperation = operation.name;
                    }
                }
            }
        }
    }
    // Empty when no button was clicked in this pass.
    if (clicked) {
        EditorCommands::Run(*clicked, clickedOperation);
    }
}

} // namespace parkgame
