#pragma once

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

namespace engine {

// The graphic a pointer is over, as the event system's hit test found it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition{0, 0};
    int sortingOrder = 0;
    // Place in the drawing order; higher is nearer the top.
    int depth = 0;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What every UI event carries.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // Marks the event as handled, for handlers that stop others acting on it.
    void Use() { used = true; }
    bool used = false;
};

// One pointer (the mouse, or one finger) as the event system tracks it. Positions are screen
// pixels from the bottom-left corner.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // -1 for the mouse, the finger id for a touch.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};
    // The motion since the pointer's previous event.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
    // Set once the pointer has moved past the drag threshold while pressed on a drag handler.
    bool dragging = false;
    // A release over the pressed object makes a click, unless a drag took the press over.
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    // Presses on the same object within 0.3 s of real time count up.
    int clickCount = 0;
    float clickTime = 0;

    // The object under the pointer that took its enter event, and the ones above it that did too.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (a down or click handler), and the graphic actually pressed.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    // The object that takes the drag events of this press.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta != Vector2(0, 0); }
    bool IsScrolling() const { return scrollDelta != Vector2(0, 0); }
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::PointerEventData::InputButton, {engine::PointerEventData::InputButton::Left, "Left"},
                  {engine::PointerEventData::InputButton::Right, "Right"},
                  {engine::PointerEventData::InputButton::Middle, "Middle"})
