#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns pointers into UI events. Each frame (in its Update) it reads the touches, or the mouse
// when no finger is down and the mouse has been used since, and delivers to the topmost graphic
// under each pointer that takes pointer events: enter and exit as the pointer crosses objects, down
// and up, click when released over the pressed object, and begin-drag, drag and end-drag once a
// pressed pointer moves `pixelDragThreshold` pixels. Each event goes to the nearest object, from the
// graphic up through its parents, that takes it. Tests and tools can drive pointers directly with
// the Send calls, which act at once.
class EventSystem : public Behaviour {
    ENGINE_COMPONENT(EventSystem, Behaviour)
public:
    static void Describe(TypeBuilder<EventSystem>& t);

    // The event system of the scene: the first enabled one.
    static EventSystem* current();

    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (null selects nothing).
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    // Whether the pointer (-1 the mouse, else a finger id) is over an object that took its enter.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The tracked state of a pointer; null when there is none.
    const PointerEventData* GetPointerData(int pointerId) const;

    // The topmost graphic of the screen-space canvases at a screen point that takes pointer events.
    static RaycastResult RaycastTopmost(Vector2 screenPosition);
    // Every one there, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    // A pointer pressed, moved or released at a screen position, handled at once by the current
    // event system; -1 is the mouse, other ids are fingers.
    static void SendPointerDown(Vector2 position, int pointerId = -1);
    static void SendPointerMove(Vector2 position, int pointerId = -1);
    static void SendPointerUp(Vector2 position, int pointerId = -1);
    static void SendScroll(Vector2 position, Vector2 delta);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int pointerId, Vector2 position);
    // One step of a pointer: it is now at `position`, maybe pressed or released in this step.
    void ProcessPointer(PointerEventData& pointer, Vector2 position, bool pressed, bool released);
    void Press(PointerEventData& pointer, GameObject* over);
    void Release(PointerEventData& pointer, GameObject* over);
    void Drag(PointerEventData& pointer);
    void Scroll(PointerEventData& pointer, Vector2 delta);
    void MoveOver(PointerEventData& pointer, GameObject* over);
    void DeselectIfSelectionChanged(GameObject* over, BaseEventData& eventData);
    void ProcessTouches();
    void ProcessMouse();
    void ReleaseAllPointers();

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    bool mouseUsed_ = false;
    std::optional<Vector2> lastMousePosition_;
};

} // namespace engine
