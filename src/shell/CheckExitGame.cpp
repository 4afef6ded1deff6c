/*
 * Watches for the back key each frame and opens the exit dialog once a chain of checks has passed.
 * The order is fixed: template, key press, scene and open dialog, promotion panels, then the
 * optional advert and finally the dialog.
 */
#include "src/shell/CheckExitGame.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/SDKManager.h"
#include "src/shell/SceneLoading.h"

namespace parkgame {

void CheckExitGame::Update() {
    if (!exitGamePrefab) {
        // Update runs every frame, so the flag limits the error to one log entry.
        if (!reportedMissingTemplate_) {
            engine::Debug::LogError(gameObject()->name() + ": the exit dialog's template (exitGamePrefab) is missing");
            reportedMissingTemplate_ = true;
        }
        return;
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    // Any scene name containing "Loading" blocks the key. The instance reference turns empty once
    // the dialog is destroyed, which lets the key open it again.
    if (SceneLoading::GetCurrentSceneName().find("Loading") != std::string::npos || exitGameInstance) {
        return;
    }
    // A missing panel does not show; asking through Instance() would build one for the question.
    if (PromotMoreGamesList::_instance && PromotMoreGamesList::_instance->InShowingPromotMoregameList()) {
        return;
    }
    if (VelmoriaManagers::_instance && VelmoriaManagers::_instance->InShowingPromotMoregames()) {
        return;
    }
    if (showAdaBeforeDialog) {
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
    }
    exitGameInstance = engine::Object::Instantiate(exitGamePrefab);
    if (exitGameInstance) {
        exitGameInstance->setName("ExitGame");
        engine::Debug::Log("CheckExitGame -> the back key opened the exit dialog");
    }
}

} // namespace parkgame
