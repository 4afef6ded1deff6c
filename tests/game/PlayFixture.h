/*
 * Sets up a complete but tiny play scene for tests of the game rule and its HUD. SetUp() writes
 * the shipped records, two levels and a car as files; StartLevel() then adjusts level 1, loads the
 * "ingame" scene and looks up the rule and the HUD. The files must be in place before Main is
 * first asked for, because that starts the data, and the level values before the scene loads. A
 * test can change records between SetUp() and StartLevel().
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "packages/carcontroller/CarController.h"
#include "src/game/CarParkGameRule.h"
#include "src/game/CarParkUICtrl.h"
#include "src/game/Main.h"
#include "src/shell/TimeManager.h"
#include "tests/game/GameDataFixture.h"

namespace parkgame::testing {

// A play scene of a rule and its HUD over a small level of one mark and a finish, on the game's
// own records.
class PlayFixture : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        std::ifstream shipped(std::filesystem::path(PARK_SOURCE_DIR) / "data/resources/gde_data.json");
        std::stringstream text;
        text << shipped.rdbuf();
        WriteData(text.str());
        // One MissionPoint and one FinalPoint are the whole course, and the car starts 20 units
        // before them on z.
        WriteFile("resources/Level/Level1.json", R"({"objects": [
            {"id": 1, "name": "Level1"},
            {"id": 2, "name": "Stop", "tag": "MissionPoint", "parent": 1},
            {"id": 3, "name": "Finish", "tag": "FinalPoint", "parent": 1},
            {"id": 4, "name": "CarStartPoint", "parent": 1, "transform": {"position": [0, 0, -20]}}]})");
        // Level 2 has a start point only, enough to be loaded as the next level but with no mark
        // or finish to reach.
        WriteFile("resources/Level/Level2.json", R"({"objects": [
            {"id": 1, "name": "Level2"},
            {"id": 2, "name": "CarStartPoint", "parent": 1}]})");
        // The levels have no ground, so gravity is off to keep the car from falling. The "Player"
        // tag and the CarController make it the player's car.
        WriteFile("resources/Bus/car1.json", R"({"objects": [
            {"id": 1, "name": "Car", "tag": "Player",
             "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "CarController"}]}]})");
    }

    // Level 1 as a 120 s level with stars above 90, 60 and 30 s and 50 coins a star.
    void SetLevelOne() {
        // Main builds a level record anew on each request, so these values count only because the
        // setters store them where the next record finds them.
        auto level = Main::Sington()->GetNowLevelData(1);
        level->setTime(120);
        level->setG3st(90);
        level->setG2st(60);
        level->setG1st(30);
        level->setMoney(50);
    }
    // Two frames pass between the load and the lookups so that the scene's objects exist and have
    // started. StartLevel() calls SetLevelOne() itself, so level 1 values set by a test beforehand
    // are overwritten.
    void StartLevel() {
        SetLevelOne();
        WriteScenes({{"ingame", kScene}});
        engine::SceneManager::LoadScene("ingame");
        Frames(2);
        rule = engine::GameObject::Find("Rule")->GetComponent<CarParkGameRule>();
        hud = engine::GameObject::Find("GameUI")->GetComponent<CarParkUICtrl>();
    }
    // The name has to belong to an object in the scene that carries a Text, such as "GameTime" or
    // "Info"; the result of the lookup is used unchecked.
    std::string Text(const char* name) const {
        return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text();
    }
    float Scale() const { return TimeManager::scale(); }

    // Both point into the scene loaded by StartLevel(). After another load they have to be looked
    // up again.
    CarParkGameRule* rule = nullptr;
    CarParkUICtrl* hud = nullptr;

    // Each "ref" is the "id" of an object in this text, so the two change together; Rule and
    // GameUI refer to each other. The stars list runs from Mark3 down to Mark1, so index 0 is the
    // mark for three stars. cameraList holds plain names, and the scene has no objects with those
    // names. The three panels start inactive, and ModeToggle calls ChangeMode on the HUD through
    // its event list.
    static constexpr const char* kScene = R"({"objects": [
        {"id": 1, "name": "Rule", "components": [{"type": "CarParkGameRule",
            "fields": {"uiCtrl": {"ref": 2, "component": "CarParkUICtrl"}, "cameraList": ["Camera1", "Camera2", "Camera3"]}}]},
        {"id": 2, "name": "GameUI", "components": [{"type": "Canvas"}, {"type": "CarParkUICtrl", "fields": {
            "gameRule": {"ref": 1, "component": "CarParkGameRule"},
            "starBonue": {"ref": 3, "component": "Text"}, "timeBonus": {"ref": 4, "component": "Text"},
            "totalBonus": {"ref": 5, "component": "Text"}, "starInfo": {"ref": 6, "component": "Text"},
            "timeInfo": {"ref": 7, "component": "Text"}, "gameTimeText": {"ref": 8, "component": "Text"},
            "infoText": {"ref": 17, "component": "Text"},
            "timeBar": {"ref": 9, "component": "Image"},
            "stars": [{"ref": 10, "component": "RectTransform"}, {"ref": 11, "component": "RectTransform"},
                      {"ref": 12, "component": "RectTransform"}],
            "starsDark": [true, true, true],
            "modeToggle": {"ref": 13, "component": "Toggle"},
            "win": {"ref": 14}, "fail": {"ref": 15}, "pause": {"ref": 16}}}]},
        {"id": 3, "name": "StarBonus", "parent": 2, "components": [{"type": "Text"}]},
        {"id": 4, "name": "TimeBonus", "parent": 2, "components": [{"type": "Text"}]},
        {"id": 5, "name": "TotalBonus", "parent": 2, "components": [{"type": "Text"}]},
        {"id": 6, "name": "StarInfo", "parent": 2, "components": [{"type": "Text"}]},
        {"id": 7, "name": "TimeInfo", "parent": 2, "components": [{"type": "Text"}]},
        {"id": 8, "name": "GameTime", "parent": 2, "components": [{"type": "Text"}]},
        {"id": 9, "name": "TimeBar", "parent": 2, "components": [{"type": "Image"}]},
        {"id": 10, "name": "Mark3", "parent": 2, "components": [{"type": "Image"}]},
        {"id": 11, "name": "Mark2", "parent": 2, "components": [{"type": "Image"}]},
        {"id": 12, "name": "Mark1", "parent": 2, "components": [{"type": "Image"}]},
        {"id": 13, "name": "ModeToggle", "parent": 2, "components": [{"type": "Toggle", "fields": {
            "onValueChanged": {"calls": [{"target": {"ref": 2, "component": "CarParkUICtrl"}, "op": "ChangeMode"}]}}}]},
        {"id": 14, "name": "WinPanel", "parent": 2, "active": false},
        {"id": 15, "name": "FailPanel", "parent": 2, "active": false},
        {"id": 16, "name": "PausePanel", "parent": 2, "active": false},
        {"id": 17, "name": "Info", "parent": 2, "components": [{"type": "Text"}]}]})";
};

} // namespace parkgame::testing
