/*
 * Plays the "Help" tween each time the screen is enabled and turns its two registered handlers
 * into scene changes through ChangeScene.
 */
#include "src/game/HelpUI.h"

#include "src/shell/ChangeScene.h"
#include "src/ui/UITween.h"

namespace parkgame {

void HelpUI::Describe(engine::TypeBuilder<HelpUI>& t) {
    t.op("OnBack", &HelpUI::OnBack).op("OnLevel", &HelpUI::OnLevel);
}

void HelpUI::OnEnable() {
    UITween::ShowTween("Help");
}

void HelpUI::OnBack() {
    ChangeScene::StartChange("Cover", 2);
}

void HelpUI::OnLevel() {
    ChangeScene::StartChange("LevelSelect", 2);
}

} // namespace parkgame
