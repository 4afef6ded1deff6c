/*
 * Releasing the pointer on the button, or calling the static method directly, forwards to the SDK
 * hub; without a hub the request ends in an error log.
 */
#include "src/services/TwitterButton.h"

#include "engine/log/Debug.h"
#include "src/services/SDKManager.h"

namespace parkgame {

void TwitterButton::OpenTwitter() {
    SDKManager* hub = SDKManager::Instance();
    if (hub == nullptr) {
        engine::Debug::LogError("TwitterButton.OpenTwitter: there is no SDK hub");
        return;
    }
    hub->OpenTwitter();
}

void TwitterButton::OnPointerUp(engine::PointerEventData&) {
    OpenTwitter();
}

} // namespace parkgame
