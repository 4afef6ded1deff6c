#include "src/services/MoreGameButton.h"

#include "engine/log/Debug.h"
#include "src/services/SDKManager.h"

namespace parkgame {

void MoreGameButton::ToggleActive(engine::GameObject* target, bool active) {
    if (target != nullptr && target->activeSelf() != active) {
        target->SetActive(active);
    }
}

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
    ToggleActive(promotStateObject, currentPromotFlag);
    ToggleActive(unPromotStateObject, !currentPromotFlag);
}

} // namespace parkgame
