/*
 * Passes a tap, with the button's own settings, to the hub. It also polls
 * SDKManager::CheckMoreGameHadLoadPromot at start and on each update, so the display follows a
 * page that becomes ready later.
 */
#include "src/services/MoreGameButton.h"

#include "engine/log/Debug.h"
#include "src/services/SDKManager.h"
#include "src/services/WatchAdButtonWithTwoStates.h"

namespace parkgame {

void MoreGameButton::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, std::string_view keyword) {
    SDKManager* hub = SDKManager::Instance();
    if (hub == nullptr) {
        engine::Debug::LogError("MoreGameButton.OpenMoreGames: there is no SDK hub");
        return;
    }
    hub->OpenMoreGames(publisherPageFlag, dialogType, keyword);
}

void MoreGameButton::Start() {
    FreashPromotState();
}

void MoreGameButton::Update() {
    FreashPromotState();
}

void MoreGameButton::OnPointerUp(engine::PointerEventData&) {
    OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord);
}

void MoreGameButton::FreashPromotState() {
    currentPromotFlag = SDKManager::CheckMoreGameHadLoadPromot(dialogType);
    // The two objects get opposite states from the one flag read above, so they cannot contradict
    // each other.
    WatchAdButtonWithTwoStates::ToggleActive(promotStateObject, currentPromotFlag);
    WatchAdButtonWithTwoStates::ToggleActive(unPromotStateObject, !currentPromotFlag);
}

} // namespace parkgame
