/*
 * Passes pointer events on one star to its StarHandler: entering and leaving carry the star's ID,
 * a click does not, and press and release do nothing.
 */
#include "src/services/StarButton.h"

#include "src/services/StarHandler.h"

namespace parkgame {

void StarButton::OnPointerClick(engine::PointerEventData&) {
    if (Handler) {
        Handler->StarClicked();
    }
}

void StarButton::OnPointerDown(engine::PointerEventData&) {}

void StarButton::OnPointerUp(engine::PointerEventData&) {}

void StarButton::OnPointerEnter(engine::PointerEventData&) {
    if (Handler) {
        Handler->HoverStar(ID);
    }
}

void StarButton::OnPointerExit(engine::PointerEventData&) {
    if (Handler) {
        Handler->HoverExitStar(ID);
    }
}

} // namespace parkgame
