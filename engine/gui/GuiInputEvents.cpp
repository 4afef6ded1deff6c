/*
 * Turns the input state polled for one frame into a list of GUI events. Helpers append to one
 * vector, so the order of the steps in GuiEventsOfThisFrame is the order of the events, and all of
 * them carry the same pointer position.
 */
#include "engine/gui/GuiInputEvents.h"

#include "engine/core/EnumNames.h"
#include "engine/input/Input.h"

namespace engine::detail {

namespace {

// The primary, secondary and middle buttons.
constexpr int kMouseButtons = 3;

// A release in this frame counts as held, so the movement that led up to it still arrives as a
// drag. A button that only went down in this frame does not count.
bool HeldBefore(int button) {
    return (Input::GetMouseButton(button) && !Input::GetMouseButtonDown(button)) || Input::GetMouseButtonUp(button);
}

GuiEvent PointerEvent(GuiEventType type, Vector2 pointer, int button) {
    GuiEvent event;
    event.type = type;
    event.mousePosition = pointer;
    event.button = button;
    return event;
}

bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6;
}

char CharacterOf(KeyCode key) {
    const int code = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) {
        const bool shifted = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        // Works by distance from A: the code five past it gives 'f', or 'F' while a shift is held.
        return static_cast<char>((shifted ? 'A' : 'a') + (code - static_cast<int>(KeyCode::A)));
    }
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) {
        return static_cast<char>('0' + (code - static_cast<int>(KeyCode::Alpha0)));
    }
    if (key == KeyCode::Space) {
        return ' ';
    }
    return key == KeyCode::Return ? '\n' : 0;
}

void AddDrag(std::vector<GuiEvent>& events, Vector2 pointer, Vector2 movement) {
    if (movement == Vector2{0, 0}) {
        return;
    }
    // At most one drag is made per frame, for the lowest button held: with buttons 0 and 2 down,
    // only button 0 drags.
    for (int button = 0; button < kMouseButtons; ++button) {
        if (HeldBefore(button)) {
            GuiEvent event = PointerEvent(GuiEventType::MouseDrag, pointer, button);
            event.delta = movement;
            events.push_back(event);
            return;
        }
    }
}

void AddKeys(std::vector<GuiEvent>& events, Vector2 pointer) {
    for (const auto& [key, name] : EnumEntries<KeyCode>()) {
        // Mouse buttons are key codes as well; they are passed over here because they have press
        // and release events of their own.
        if (key == KeyCode::None || IsMouseButton(key) || !Input::GetKeyDown(key)) {
            continue;
        }
        GuiEvent event = PointerEvent(GuiEventType::KeyDown, pointer, 0);
        event.keyCode = key;
        event.character = CharacterOf(key);
        events.push_back(event);
    }
}

} // namespace

std::vector<GuiEvent> GuiEventsOfThisFrame(Vector2 pointer, Vector2 movement) {
    std::vector<GuiEvent> events;
    AddDrag(events, pointer, movement);
    // With presses listed ahead of releases, a button reported as both in one frame gives its
    // MouseDown first, so a click can begin and end there.
    for (int button = 0; button < kMouseButtons; ++button) {
        if (Input::GetMouseButtonDown(button)) {
            events.push_back(PointerEvent(GuiEventType::MouseDown, pointer, button));
        }
    }
    for (int button = 0; button < kMouseButtons; ++button) {
        if (Input::GetMouseButtonUp(button)) {
            events.push_back(PointerEvent(GuiEventType::MouseUp, pointer, button));
        }
    }
    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll != Vector2{0, 0}) {
        GuiEvent event = PointerEvent(GuiEventType::ScrollWheel, pointer, 0);
        // Only y is turned over: a scroll of (0, 1) becomes a delta of (0, -1).
        event.delta = {scroll.x, -scroll.y};
        events.push_back(event);
    }
    AddKeys(events, pointer);
    return events;
}

} // namespace engine::detail
