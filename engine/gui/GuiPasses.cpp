#include <vector>

#include "engine/core/Systems.h"
#include "engine/core/World.h"
#include "engine/gui/GuiContext.h"
#include "engine/gui/GuiInputEvents.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

// The frame's GUI passes. When the render step reaches the GUI, the OnGUI pass runs here once for each event
// of the frame's input; the frame's own OnGUI pass after that is the repaint, which ends at the end of the
// frame. While the OnGUI code uses the automatic layout (it did in the last frame), a layout pass goes before
// each of those passes. So a frame without input and without layout calls OnGUI once.

namespace engine {

namespace {

using detail::GuiState;

GuiEvent OfType(GuiEventType type) {
    GuiEvent event;
    event.type = type;
    event.mousePosition = GuiState().pointer;
    return event;
}

void RunPass(const GuiEvent& event) {
    GuiState().BeginPass(event);
    World::Get().RunPass(FramePass::Gui);
    GuiState().EndPass();
}

// The pointer in GUI coordinates, which grow downwards from the top-left corner.
Vector2 PointerOnScreen() {
    const Vector3 mouse = Input::mousePosition();
    return {mouse.x, static_cast<float>(Screen::height()) - mouse.y};
}

void BeginFrameGui() {
    detail::GuiContext& gui = GuiState();
    gui.record.clear();
    const Vector2 pointer = PointerOnScreen();
    const Vector2 movement = pointer - gui.pointer;
    gui.pointer = pointer;
    const bool layout = gui.layout.used();
    gui.layout.Forget();
    for (const GuiEvent& event : detail::GuiEventsOfThisFrame(pointer, movement)) {
        if (layout) {
            RunPass(OfType(GuiEventType::Layout));
        }
        RunPass(event);
    }
    if (layout) {
        RunPass(OfType(GuiEventType::Layout));
    }
    gui.BeginPass(OfType(GuiEventType::Repaint));
}

void EndFrameGui() {
    if (GuiState().inPass()) {
        GuiState().EndPass();
    }
}

void ResetGui() {
    GuiState() = detail::GuiContext{};
    GuiState().pointer = PointerOnScreen();
    GuiEvent::current() = GuiEvent{};
}

const SystemRegistration beginRegistration(Stage::BeforeGui, 100, &BeginFrameGui);
const SystemRegistration endRegistration(Stage::EndOfFrame, 0, &EndFrameGui);
const SystemRegistration resetRegistration(Stage::Reset, 100, &ResetGui);

} // namespace

} // namespace engine
