/*
 * Creates the title and help screens as bare components, calls their button handlers directly and
 * reads the scene they ask for, either from the ChangeScene component on the "changer" object or
 * from the static Loading::loadName.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/game/Cover.h"
#include "src/game/HelpUI.h"
#include "src/game/Main.h"
#include "src/shell/ChangeScene.h"
#include "src/shell/Loading.h"
#include "tests/services/ServicesFixture.h"

namespace {

// The scene change that a screen asked for, or "" when none is under way.
std::string SceneAskedFor() {
    engine::GameObject* changer = engine::GameObject::Find("changer");
    return changer == nullptr ? std::string() : changer->GetComponent<parkgame::ChangeScene>()->loadName;
}

class TitleScreensTest : public testing_support::ServicesFixture {};

TEST_F(TitleScreensTest, TheTitleOpensTheDataTogglesItsSettingsAndLeadsOn) {
    auto* cover = engine::GameObject::Create("Cover")->AddComponent<parkgame::Cover>();
    Frames(1);
    EXPECT_NE(parkgame::Main::Sington()->GetUserData(), nullptr);
    cover->OnSetting();
    EXPECT_TRUE(cover->isSettingOpen);
    cover->OnCloseSetting();
    EXPECT_TRUE(cover->isSettingOpen) << "closing keeps the flag";
    // OnSetting flips the flag, and OnCloseSetting left it set, so this second call turns it off.
    cover->OnSetting();
    EXPECT_FALSE(cover->isSettingOpen);
    cover->OnHelp();
    EXPECT_EQ(SceneAskedFor(), "Help");
    // The name is static and outlives a screen, so it is cleared to prove that OnPlayer writes it.
    parkgame::Loading::loadName.clear();
    cover->OnPlayer();
    EXPECT_EQ(parkgame::Loading::loadName, "Garage");
}

TEST_F(TitleScreensTest, HelpLeadsBackOrOnToLevelSelection) {
    auto* help = engine::GameObject::Create("Help")->AddComponent<parkgame::HelpUI>();
    help->OnLevel();
    EXPECT_EQ(SceneAskedFor(), "LevelSelect");
    // Find could still return the first changer, whose loadName is "LevelSelect", so it is removed
    // at once before the next request.
    engine::Object::DestroyImmediate(engine::GameObject::Find("changer"));
    help->OnBack();
    EXPECT_EQ(SceneAskedFor(), "Cover");
}

} // namespace
