/*
 * Passes a pointer release on to the hub's OpenFacebook; without a hub it logs an error and opens
 * nothing.
 */
#include "src/services/FaceBookButton.h"

#include "engine/log/Debug.h"
#include "src/services/SDKManager.h"

namespace parkgame {

void FaceBookButton::OpenFacebook() {
    SDKManager* hub = SDKManager::Instance();
    if (hub == nullptr) {
        engine::Debug::LogError("FaceBookButton.OpenFacebook: there is no SDK hub");
        return;
    }
    hub->OpenFacebook();
}

void FaceBookButton::OnPointerUp(engine::PointerEventData&) {
    OpenFacebook();
}

} // namespace parkgame
