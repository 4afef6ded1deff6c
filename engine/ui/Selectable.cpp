/*
 * Tracks pointer and selection state for controls from the events they receive. A left press asks
 * the current event system to select the object if it is interactable, while selected_ follows the
 * OnSelect and OnDeselect calls and is not set by the request itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.property("interactable", &Selectable::interactable, &Selectable::setInteractable)
        .field("targetGraphic", &Selectable::targetGraphic);
    t.op("setInteractable", &Selectable::setInteractable).op("Select", &Selectable::Select);
}

void Selectable::OnAttached() {
    RectTransform::Require(*gameObject());
}

// Pointer flags are cleared so that a control disabled while held does not come back pressed;
// selected_ is changed only by the selection events.
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

RectTransform* Selectable::rectTransform() const {
    return RectTransform::Of(transform());
}

// The control's own flag is tested first, so the canvas groups are consulted only when it is on.
bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(*transform());
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::current()) {
        system->SetSelectedGameObject(gameObject());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    EventSystem* system = EventSystem::current();
    if (IsInteractable() && system != nullptr) {
        system->SetSelectedGameObject(gameObject(), eventData);
    }
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        pointerDown_ = false;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
}

} // namespace engine
