/*
 * Turns mouse, touch and scripted pointer input into UI events on the objects under each pointer.
 * Update picks touches or the mouse, and both, like the static Send calls, go through
 * ProcessPointer, which casts against the drawn graphics and then runs the press, release, hover
 * and drag steps in a fixed order. Each pointer's state lives in pointers_ between calls, keyed by
 * finger id, or -1 for the mouse. The enabled systems are kept in one shared list, and the first
 * live one is the one that reads input.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Systems.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Two presses on one object within this many seconds of real time make a double click.
constexpr float kMultiClickSeconds = 0.3f;

// Kept in the order the systems were enabled, which decides the current one. As a local static it
// is built on first use.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { Enabled().clear(); });

EventSystem* RequireCurrent(const char* call) {
    EventSystem* system = EventSystem::current();
    if (system == nullptr) {
        Debug::LogError(std::string(call) + ": there is no enabled event system");
    }
    return system;
}

// ToLocal fills `local` and may fail, so the rectangle test has to come after it.
bool Hits(const DrawnGraphic& drawn, Vector2 screenPosition) {
    Vector2 local;
    return drawn.graphic->raycastTarget && drawn.blocksRaycasts && drawn.InsideClip(screenPosition) &&
           drawn.placement.ToLocal(screenPosition, local) && drawn.rect.Contains(local);
}

// The common ancestor of two objects (either may be null), or null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    // Going up from `a`, the first transform that also holds `b` is the nearest common one.
    for (Transform* up = a->transform(); up != nullptr; up = up->parent()) {
        if (b->transform()->IsChildOf(up)) {
            return up->gameObject();
        }
    }
    return nullptr;
}

// The object and its parents below `root`.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* from, GameObject* root) {
    std::vector<Ref<GameObject>> chain;
    // The list runs from the object outwards and leaves `root` out; a null root takes the chain to
    // the top, and a null start gives an empty list.
    for (Transform* up = from != nullptr ? from->transform() : nullptr; up != nullptr && up->gameObject() != root;
         up = up->parent()) {
        chain.emplace_back(up->gameObject());
    }
    return chain;
}

} // namespace

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() {
    for (const Ref<EventSystem>& system : Enabled()) {
        if (system && system->isActiveAndEnabled()) {
            return system.get();
        }
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    // Hovered objects get their exit events while this system is still in the list.
    ReleaseAllPointers();
    // References to systems that are gone are dropped on the same pass.
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& each) { return !each || each.get() == this; });
}

RaycastResult EventSystem::RaycastTopmost(Vector2 screenPosition) {
    RaycastResult topmost;
    int depth = 0;
    CanvasLayers::Visit([&](const DrawnGraphic& drawn) {
        // Counts every graphic visited, hit or not, so depths from both raycasts can be compared.
        ++depth;
        if (Hits(drawn, screenPosition)) {
            // Each hit overwrites the one before, so the last graphic visited wins.
            topmost = RaycastResult{drawn.graphic->gameObject(), screenPosition, drawn.sortingOrder, depth};
        }
    });
    return topmost;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    CanvasLayers::Visit([&](const DrawnGraphic& drawn) {
        ++depth;
        if (Hits(drawn, screenPosition)) {
            hits.push_back(RaycastResult{drawn.graphic->gameObject(), screenPosition, drawn.sortingOrder, depth});
        }
    });
    // Puts the last visited graphic first, so the front entry is the one RaycastTopmost returns.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData eventData;
    SetSelectedGameObject(selected, eventData);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    if (selected_.get() == selected) {
        return;
    }
    Ref<GameObject> previous = selected_;
    // Changed before any handler runs, so a deselect handler already reads the new selection.
    selected_ = selected;
    ExecuteEvents::Execute(previous.get(), eventData, ExecuteEvents::deselectHandler);
    ExecuteEvents::Execute(selected_.get(), eventData, ExecuteEvents::selectHandler);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* pointer = GetPointerData(pointerId);
    return pointer != nullptr && pointer->pointerEnter;
}

// The result points into pointers_ and must not be kept once the pointer may have been erased, as
// happens when a finger lifts.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() ? &found->second : nullptr;
}

PointerEventData& EventSystem::Pointer(int pointerId, Vector2 position) {
    auto [found, created] = pointers_.try_emplace(pointerId);
    // A new pointer starts at the given position, so its first delta is zero and not a jump from
    // the origin.
    if (created) {
        found->second.pointerId = pointerId;
        found->second.position = position;
    }
    return found->second;
}

void EventSystem::ProcessPointer(PointerEventData& pointer, Vector2 position, bool pressed, bool released) {
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.pointerCurrentRaycast = RaycastTopmost(position);
    Ref<GameObject> over = pointer.pointerCurrentRaycast.gameObject;
    if (pressed) {
        // Hover moves before the press, so a finger that has just landed sends enter before down.
        MoveOver(pointer, over.get());
        Press(pointer, over.get());
    }
    if (released) {
        Release(pointer, over.get());
        // Ids from 0 up are fingers; the mouse, at -1, goes on hovering after its button is
        // released.
        if (pointer.pointerId >= 0) {
            // A lifted finger is over nothing.
            MoveOver(pointer, nullptr);
            return;
        }
    }
    MoveOver(pointer, over.get());
    // After a release pointerDrag is null, so this does nothing.
    Drag(pointer);
}

void EventSystem::Press(PointerEventData& pointer, GameObject* over) {
    pointer.eligibleForClick = true;
    pointer.delta = {0, 0};
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    // Drag measures its threshold from here.
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, pointer);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, pointer, ExecuteEvents::pointerDownHandler);
    if (pressed == nullptr) {
        // An object that takes clicks but not presses still becomes the pressed one, so that
        // Release can match it.
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    float now = Time::unscaledTime();
    bool again =
        pressed != nullptr && pointer.lastPress.get() == pressed && now - pointer.clickTime < kMultiClickSeconds;
    // Presses at 10.0, 10.2 and 10.4 seconds on one object, each released in between, count 1, 2
    // and 3, since each press renews clickTime. A next one at 10.8 starts at 1 again.
    pointer.clickCount = again ? pointer.clickCount + 1 : 1;
    pointer.clickTime = now;
    pointer.pointerPress = pressed;
    pointer.rawPointerPress = over;
    // Chosen once at the press, so the same object gets the whole drag even when the pointer
    // leaves it.
    pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent last, so a handler can still clear useDragThreshold, which was set above, and have the
    // drag start without the threshold.
    ExecuteEvents::Execute(pointer.pointerDrag.get(), pointer, ExecuteEvents::initializePotentialDrag);
}

void EventSystem::Release(PointerEventData& pointer, GameObject* over) {
    ExecuteEvents::Execute(pointer.pointerPress.get(), pointer, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the handler under the release to be the object that was pressed; sliding off
    // before letting go gives only the up event.
    if (pointer.pointerPress && pointer.pointerPress.get() == clickHandler && pointer.eligibleForClick) {
        ExecuteEvents::Execute(pointer.pointerPress.get(), pointer, ExecuteEvents::pointerClickHandler);
    }
    pointer.eligibleForClick = false;
    if (pointer.pointerPress) {
        pointer.lastPress = pointer.pointerPress;
    }
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    // The end event goes only to a drag that really began, not to a press that stayed within the
    // threshold.
    if (pointer.pointerDrag && pointer.dragging) {
        ExecuteEvents::Execute(pointer.pointerDrag.get(), pointer, ExecuteEvents::endDragHandler);
    }
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& pointer) {
    if (!pointer.pointerDrag || !pointer.IsPointerMoving()) {
        return;
    }
    if (!pointer.dragging) {
        Vector2 moved = pointer.position - pointer.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (pointer.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) {
            return;
        }
        ExecuteEvents::Execute(pointer.pointerDrag.get(), pointer, ExecuteEvents::beginDragHandler);
        // Set after the begin event, so that handler still sees `dragging` as false.
        pointer.dragging = true;
    }
    // An object that takes both the press and the drag keeps its press, and can still be clicked
    // when the drag ends over it.
    if (pointer.pointerPress != pointer.pointerDrag) {
        // The drag takes the press over: the pressed object is let go and gets no click.
        ExecuteEvents::Execute(pointer.pointerPress.get(), pointer, ExecuteEvents::pointerUpHandler);
        pointer.eligibleForClick = false;
        if (pointer.pointerPress) {
            pointer.lastPress = pointer.pointerPress;
        }
        // Cleared so that Release does not send a second up event to the same object.
        pointer.pointerPress = nullptr;
        pointer.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(pointer.pointerDrag.get(), pointer, ExecuteEvents::dragHandler);
}

// Uses the pointer's last raycast, so ProcessPointer has to run first. The delta is cleared
// afterwards so that later events do not carry it.
void EventSystem::Scroll(PointerEventData& pointer, Vector2 delta) {
    pointer.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy(pointer.pointerCurrentRaycast.gameObject.get(), pointer,
                                    ExecuteEvents::scrollHandler);
    pointer.scrollDelta = {0, 0};
}

void EventSystem::MoveOver(PointerEventData& pointer, GameObject* over) {
    // With no target, or no live object entered before, there is no common parent to keep, so
    // everything still hovered gets an exit.
    if (over == nullptr || !pointer.pointerEnter) {
        std::vector<Ref<GameObject>> hovered;
        // The list is taken out first, so handlers cannot change it while it is walked.
        hovered.swap(pointer.hovered);
        for (const Ref<GameObject>& object : hovered) {
            ExecuteEvents::Execute(object.get(), pointer, ExecuteEvents::pointerExitHandler);
        }
        pointer.pointerEnter = nullptr;
        if (over == nullptr) {
            return;
        }
    }
    if (pointer.pointerEnter.get() == over) {
        return;
    }
    // Parents shared by both objects stay hovered: going from one button to another in the same
    // panel sends exit and enter to the buttons and nothing to the panel.
    GameObject* root = CommonRoot(pointer.pointerEnter.get(), over);
    // Gathered first: a handler may move or destroy objects of either chain.
    std::vector<Ref<GameObject>> left = ChainUpTo(pointer.pointerEnter.get(), root);
    std::vector<Ref<GameObject>> entered = ChainUpTo(over, root);
    // Holds the target by reference, because the exit handlers below may destroy it.
    Ref<GameObject> target = over;
    for (const Ref<GameObject>& object : left) {
        ExecuteEvents::Execute(object.get(), pointer, ExecuteEvents::pointerExitHandler);
        std::erase_if(pointer.hovered, [&object](const Ref<GameObject>& each) { return !each || each == object; });
    }
    pointer.pointerEnter = target;
    for (const Ref<GameObject>& object : entered) {
        // Recorded before its handler runs, so the list already names the object during its enter
        // event.
        pointer.hovered.push_back(object);
        ExecuteEvents::Execute(object.get(), pointer, ExecuteEvents::pointerEnterHandler);
    }
}

// A press inside the selected object keeps the selection, and any other press clears it. The newly
// pressed object is not selected here.
void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& eventData) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selected_.get() != selectable) {
        SetSelectedGameObject(nullptr, eventData);
    }
}

// Sends exit events only; presses and drags in progress are dropped with the pointer state.
void EventSystem::ReleaseAllPointers() {
    for (auto& [id, pointer] : pointers_) {
        MoveOver(pointer, nullptr);
    }
    pointers_.clear();
}

void EventSystem::Update() {
    // With several systems enabled, only the current one reads input, so no event is sent twice.
    if (current() != this) {
        return;
    }
    if (Input::touchCount() > 0) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
}

void EventSystem::ProcessTouches() {
    // The mouse follows the first finger; it counts again only once it is used on its own.
    mouseUsed_ = false;
    // Kept up to date during touches, so the distance the finger carried the mouse is not taken
    // for mouse movement afterwards.
    lastMousePosition_ = Vector2(Input::mousePosition());
    std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        bool began = touch.phase == TouchPhase::Began;
        bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer(Pointer(touch.fingerId, touch.position), touch.position, began, ended);
        if (ended) {
            // A finger id that comes back later starts with fresh state, click count included.
            pointers_.erase(touch.fingerId);
        }
    }
}

void EventSystem::ProcessMouse() {
    Vector2 position = Vector2(Input::mousePosition());
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    Vector2 scroll = Input::mouseScrollDelta();
    // Empty until a first position has been read, so the first frame never counts as movement.
    bool moved = lastMousePosition_ && *lastMousePosition_ != position;
    lastMousePosition_ = position;
    // Stays set once the mouse has moved, pressed or scrolled, until a touch clears it; before
    // that a resting mouse hovers nothing.
    mouseUsed_ = mouseUsed_ || moved || down || scroll != Vector2(0, 0);
    if (!mouseUsed_) {
        return;
    }
    PointerEventData& pointer = Pointer(-1, position);
    ProcessPointer(pointer, position, down, up);
    if (scroll != Vector2(0, 0)) {
        Scroll(pointer, scroll);
    }
}

// Scripted input goes through the same steps as real input and keeps its state under the id given,
// so down, move and up calls must use the same one.
void EventSystem::SendPointerDown(Vector2 position, int pointerId) {
    if (EventSystem* system = RequireCurrent("SendPointerDown")) {
        system->ProcessPointer(system->Pointer(pointerId, position), position, true, false);
    }
}

void EventSystem::SendPointerMove(Vector2 position, int pointerId) {
    if (EventSystem* system = RequireCurrent("SendPointerMove")) {
        system->ProcessPointer(system->Pointer(pointerId, position), position, false, false);
    }
}

void EventSystem::SendPointerUp(Vector2 position, int pointerId) {
    if (EventSystem* system = RequireCurrent("SendPointerUp")) {
        system->ProcessPointer(system->Pointer(pointerId, position), position, false, true);
        // Fingers are forgotten on release as with real touches, while the mouse pointer stays for
        // later moves.
        if (pointerId >= 0) {
            system->pointers_.erase(pointerId);
        }
    }
}

void EventSystem::SendScroll(Vector2 position, Vector2 delta) {
    if (EventSystem* system = RequireCurrent("SendScroll")) {
        PointerEventData& pointer = system->Pointer(-1, position);
        // Moves the pointer there first, so the scroll goes to what lies under `position`.
        system->ProcessPointer(pointer, position, false, false);
        system->Scroll(pointer, delta);
    }
}

} // namespace engine
