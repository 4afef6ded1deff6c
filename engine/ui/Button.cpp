/*
 * Lets only a left click on an active, interactable button through to `onClick`.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

} // namespace engine
