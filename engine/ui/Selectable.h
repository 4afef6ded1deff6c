#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the controls: whether it reacts, the graphic that shows it, and where the pointer is
// relative to it. A control reacts when it and every canvas group above it are interactable.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_COMPONENT(Selectable, Behaviour)
public:
    static void Describe(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    // Held down by a pointer that pressed it.
    bool IsPressed() const { return IsActive() && pointerDown_; }
    bool IsPointerInside() const { return pointerInside_; }
    bool IsSelected() const { return selected_; }
    // Makes it the current event system's selection.
    void Select();
    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnAttached() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool selected_ = false;
};

} // namespace engine
