#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"

namespace parkgame {

// Answers the back key by opening the exit dialog, except in the loading scene and while a dialog
// is open. Unless switched off, it first asks the SDK hub for an interstitial.
class CheckExitGame : public engine::Behaviour {
    ENGINE_COMPONENT(CheckExitGame, engine::Behaviour)
public:
    bool showAdaBeforeDialog = true;
    std::shared_ptr<engine::Template> exitGamePrefab;
    engine::Ref<engine::GameObject> exitGameInstance;

    static void Describe(engine::TypeBuilder<CheckExitGame>& t) {
        t.field("showAdaBeforeDialog", &CheckExitGame::showAdaBeforeDialog)
            .field("exitGamePrefab", &CheckExitGame::exitGamePrefab);
    }

    void Update() override;

private:
    bool reportedMissingTemplate_ = false;
};

} // namespace parkgame
