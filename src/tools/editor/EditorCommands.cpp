/*
 * Carries out editor commands on a component through its type information, logging each one before
 * it runs so that its line precedes the command's own output.
 */
#include "src/tools/editor/EditorCommands.h"

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace parkgame {

void EditorCommands::Reset(engine::Component& component) {
    engine::Debug::Log(fmt::format("Editor: reset {} on {}", component.GetType().name(), component.name()));
    // Only behaviours have the hook; for other components the command is just logged.
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(&component)) {
        behaviour->Reset();
    }
}

bool EditorCommands::Run(engine::Component& component, std::string_view operation) {
    const engine::OperationInfo* info = component.GetType().FindOperation(operation);
    // Operations that need an argument are refused like unknown ones, since there is no value to
    // pass.
    if (info == nullptr || info->takesArgument) {
        engine::Debug::LogError(
            fmt::format("Editor: {} has no command {}", component.GetType().name(), std::string(operation)));
        return false;
    }
    engine::Debug::Log(
        fmt::format("Editor: {}.{} on {}", component.GetType().name(), std::string(operation), component.name()));
    info->invoke(component, engine::Value{});
    return true;
}

} // namespace parkgame
