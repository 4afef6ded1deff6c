#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that calls `onClick` when clicked with the primary button while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button, Selectable)
public:
    static void Describe(TypeBuilder<Button>& t) { t.field("onClick", &Button::onClick); }

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
