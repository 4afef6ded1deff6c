/*
 * Hands a tap to the hub's rate page; when there is no hub, the tap does nothing.
 */
#include "src/services/RatemeButton.h"

#include "src/services/SDKManager.h"

namespace parkgame {

void RatemeButton::ShowGameRatePage() {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->ShowGameRatePage();
    }
}

void RatemeButton::OnPointerUp(engine::PointerEventData&) {
    ShowGameRatePage();
}

} // namespace parkgame
