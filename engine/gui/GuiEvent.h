#pragma once

#include "engine/core/Types.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class GuiEventType {
    MouseDown,
    MouseUp,
    MouseDrag,
    ScrollWheel,
    KeyDown,
    // Draw: the pass whose drawing goes into the frame's record.
    Repaint,
    // Gather what the automatic layout needs; nothing is drawn and nothing answers the pointer.
    Layout,
    // A control has taken the event; the controls after it leave it alone.
    Used,
    // No pass is running.
    Ignore,
};

// The event the immediate-mode GUI is handling in this pass. Each frame the OnGUI pass runs once for every
// pointer and key event of the frame, each after a layout pass, and then once to repaint.
class GuiEvent {
public:
    GuiEventType type = GuiEventType::Ignore;
    // In the coordinates of the current group, window or area: pixels from its top-left corner.
    Vector2 mousePosition{0, 0};
    // The pointer's movement of a drag; for the wheel, positive y scrolls down (the opposite sign of
    // Input::mouseScrollDelta, since GUI coordinates grow downwards).
    Vector2 delta{0, 0};
    int button = 0;
    KeyCode keyCode = KeyCode::None;
    // What the key types (a letter, a digit, a blank, a new line), or 0.
    char character = 0;

    static GuiEvent& current();

    // Marks the event as taken. Layout and repaint events cannot be taken: every control must see them.
    void Use();
};

} // namespace engine
