/*
 * Answers the title screen's buttons by showing or hiding named UI tweens and by starting scene
 * changes.
 */
#include "src/game/Cover.h"

#include "src/game/Main.h"
#include "src/shell/ChangeScene.h"
#include "src/shell/Loading.h"
#include "src/ui/UITween.h"

namespace parkgame {

void Cover::Describe(engine::TypeBuilder<Cover>& t) {
    t.op("OnSetting", &Cover::OnSetting)
        .op("OnCloseSetting", &Cover::OnCloseSetting)
        .op("OnHelp", &Cover::OnHelp)
        .op("OnPlayer", &Cover::OnPlayer);
}

void Cover::Start() {
    // Called for its effect alone, since the returned object is ignored.
    Main::Sington();
    UITween::ShowTween("Cover");
}

void Cover::OnSetting() {
    isSettingOpen = !isSettingOpen;
    if (isSettingOpen) {
        UITween::ShowTween("Setting");
    } else {
        UITween::HideTween("Setting");
    }
}

void Cover::OnCloseSetting() {
    UITween::HideTween("Setting");
}

void Cover::OnHelp() {
    ChangeScene::StartChange("Help", 2);
}

void Cover::OnPlayer() {
    // The first argument is the destination, and the second is the scene passed through on the
    // way.
    Loading::LoadScene("Garage", "Loading");
}

} // namespace parkgame
