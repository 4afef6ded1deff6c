/*
 * Plays a whole level with a car that carries a cleaner and checks how the level rule ties them
 * together. The car, the level and two tip windows are written as JSON, a scene is loaded, and the
 * tests then act as the player or the mission would: by flipping the mode toggle or posting
 * notifications. Opening and closing the cleaner takes several seconds of play, so most checks sit
 * between counted runs of frames and depend on that order. StartWithCamera has to come before any
 * use of the fixture's pointers, and saved progress has to be set before it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Toggle.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/ClearMission.h"
#include "src/game/PartyBus.h"
#include "src/game/SmoothFollow.h"
#include "src/game/SnowClearer.h"
#include "src/game/SweeperAnimatCtrl.h"
#include "src/game/TrafficCtrlCenter.h"
#include "tests/game/PlayFixture.h"

namespace parkgame::testing {
namespace {

// Frames in one second of play, so the waits below read as seconds. The few frames added to some
// of them step past the moment a timed change happens.
constexpr int kSecond = 60;

// The level rule over a car with its cleaner, a follow camera with three presets and a traffic centre
// in the level.
class CleanerRuleTest : public PlayFixture {
protected:
    // The files are written here, before any test loads the scene that reads them.
    void SetUp() override {
        PlayFixture::SetUp();
        // The "ref" numbers are the "id" values in this same text. The bus points at object 2
        // twice, once as an object and once for its SweeperAnimatCtrl, and the cleaner gets the
        // CarController of its own object 1. Renumbering an object means changing its references
        // too.
        WriteFile("resources/Bus/car1.json", R"({"objects": [
            {"id": 1, "name": "Car", "tag": "Player", "components": [
                {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "CarController"},
                {"type": "PartyBus", "fields": {"sweeper": {"ref": 2},
                    "sweeperanimate": {"ref": 2, "component": "SweeperAnimatCtrl"}}},
                {"type": "SnowClearer", "fields": {"userCar": {"ref": 1, "component": "CarController"}}}]},
            {"id": 2, "name": "Sweeper", "parent": 1, "active": false, "components": [{"type": "SweeperAnimatCtrl"}]}]})");
        // Bare objects are enough, because the tests look for the spawned copy by its name with
        // "(Clone)" added.
        WriteFile("resources/Tip2.json", R"({"objects": [{"id": 1, "name": "Tip2"}]})");
        WriteFile("resources/Tip3.json", R"({"objects": [{"id": 1, "name": "Tip3"}]})");
        // The traffic centre is a part of the level and is not handed to the rule anywhere in this
        // fixture, so finding it is the rule's own work.
        WriteFile("resources/Level/Level1.json", R"({"objects": [
            {"id": 1, "name": "Level1"},
            {"id": 2, "name": "Stop", "tag": "MissionPoint", "parent": 1},
            {"id": 3, "name": "Finish", "tag": "FinalPoint", "parent": 1},
            {"id": 4, "name": "CarStartPoint", "parent": 1, "transform": {"position": [0, 0, -20]}},
            {"id": 5, "name": "Traffic", "parent": 1, "components": [{"type": "TrafficCtrlCenter"}]}]})");
    }
    // Loads the scene and collects the objects the tests need. Raw pointers are kept, so they hold
    // for this one loaded scene.
    void StartWithCamera() {
        SetLevelOne();
        WriteScenes({{"ingame", kScene}});
        engine::SceneManager::LoadScene("ingame");
        Frames(1);
        rule = engine::GameObject::Find("Rule")->GetComponent<CarParkGameRule>();
        hud = engine::GameObject::Find("GameUI")->GetComponent<CarParkUICtrl>();
        camera = engine::GameObject::Create("CameraRig")->AddComponent<SmoothFollow>();
        for (const char* name : {"Camera1", "Camera2", "Camera3"}) {
            SmoothFollowData preset;
            preset.name = name;
            // The seventh character of the name is its digit, so Camera1 to Camera3 get distances
            // 1 to 3. A longer prefix would break this index.
            preset.distance = static_cast<float>(name[6] - '0');
            camera->cameraList.push_back(preset);
        }
        // The camera is given to the rule between two frames. The first frame brings the scene's
        // objects up; the car, its cleaner and its bus are read only after the second one.
        rule->followCamera = camera;
        Frames(1);
        car = rule->userCar->gameObject();
        cleaner = car->GetComponent<SnowClearer>();
        bus = car->GetComponent<PartyBus>();
    }

    SmoothFollow* camera = nullptr;
    engine::GameObject* car = nullptr;
    SnowClearer* cleaner = nullptr;
    PartyBus* bus = nullptr;
};

// Nothing is opened here: the test looks at the state right after the start, then steps the camera
// by hand and touches litter with the cleaner still closed.
TEST_F(CleanerRuleTest, StartWiresTheCarToTheCameraTheCleanerAndTheTraffic) {
    StartWithCamera();
    EXPECT_EQ(camera->cameraName, "Camera1");
    EXPECT_EQ(camera->target.get(), car->transform());
    ASSERT_EQ(rule->carSnowClearer.get(), cleaner);
    EXPECT_EQ(cleaner->gameRule.get(), rule);
    EXPECT_FALSE(cleaner->inOpen) << "closed at start";
    ASSERT_TRUE(rule->trafficCtrlCenter) << "the level's centre";
    EXPECT_EQ(rule->trafficCtrlCenter->playerTarget.get(), car->transform());

    rule->CameraNextChange();
    EXPECT_EQ(camera->cameraName, "Camera2");
    // The camera already stands on the second preset, so this shows that a completed parking
    // neither steps on to Camera3 nor goes back to Camera1.
    eventhub::EventHub::Default()->PostNotification(rule, "ParkComplete");
    EXPECT_EQ(camera->cameraName, "Camera2");

    engine::GameObject* area = engine::GameObject::Create("Area").get();
    // The piece hangs under an object with a ClearMission, which makes it litter of an area and
    // not a loose piece.
    area->AddComponent<ClearMission>();
    engine::GameObject* piece = engine::GameObject::Create("Piece").get();
    piece->setTag("Garbage");
    piece->transform()->SetParent(area->transform());
    // The trigger is called directly, so no physics contact has to be arranged.
    cleaner->OnTriggerEnter(piece->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(engine::GameObject::Find("Tip2(Clone)")) << "a closed cleaner touching litter shows Tip2";
}

// Opening runs as a sequence: at once the camera changes and the car is locked, by 130 frames the
// brush turns, and by 280 frames the car drives again in clean mode. A mission completed while the
// cleaner is open first runs the closing sequence and wins after that.
TEST_F(CleanerRuleTest, OpeningThenMissionCompleteClosesTheCleanerAndWins) {
    StartWithCamera();
    hud->modeToggle->setIsOn(true);
    EXPECT_TRUE(cleaner->inOpen) << "switched at once";
    EXPECT_EQ(camera->cameraName, "Camera2");
    EXPECT_FALSE(rule->userCar->canDrive);
    // 2 x 60 + 10 = 130 frames, a little past two seconds.
    Frames(2 * kSecond + 10);
    EXPECT_TRUE(bus->sweeperanimate->isOpen);
    // 150 more frames. The cast is needed because 2.5 makes the product a double while the frame
    // count is whole.
    Frames(static_cast<int>(2.5 * kSecond));
    EXPECT_TRUE(rule->userCar->canDrive);
    EXPECT_EQ(camera->cameraName, "Camera1");
    EXPECT_FLOAT_EQ(rule->userCar->maxSpeed, 10) << "clean mode";
    EXPECT_TRUE(engine::GameObject::Find("Sweeper"));

    eventhub::EventHub::Default()->PostNotification(rule, "MissionComplete");
    // Read right after posting, with no frame in between: the cleaner is already marked closed but
    // the win has to wait.
    EXPECT_FALSE(rule->isWin) << "the cleaner closes first";
    EXPECT_FALSE(cleaner->inOpen);
    Frames(kSecond + 10);
    EXPECT_FALSE(bus->sweeperanimate->isOpen);
    // 130 frames after the notification the closing is over and the win is set.
    Frames(kSecond);
    EXPECT_TRUE(rule->isWin);
    // Clean mode holds the reverse speed at 10, so 30 proves that the mode was left before the
    // win.
    EXPECT_FLOAT_EQ(rule->userCar->maxReverseSpeed, 30);
    EXPECT_GT(Scale(), 0) << "game time runs on for 2 s";
    Frames(2 * kSecond + 2);
    EXPECT_EQ(Scale(), 0);
}

// The same notification is posted three times in growing states: cleaner closed, open with pieces
// left, and open with none. Tip3 may appear after the last one only, so the order of the steps
// cannot be swapped.
TEST_F(CleanerRuleTest, AfterAMissionAnOpenCleanerWithNoAreaLeftShowsTip3) {
    // Stored before the scene is loaded; the assertion after the start makes sure that the rule
    // really took level 2.
    Main::Sington()->GetUserData()->setNowlevel(2);
    StartWithCamera();
    ASSERT_EQ(rule->level, 2);
    // One capture serves both log checks. The texts differ in True and False, so the second check
    // cannot be met by the first message.
    engine::LogCapture log;
    eventhub::EventHub::Default()->PostNotification(rule, "BusPeopleGoInOver");
    Frames(kSecond + 2);
    EXPECT_TRUE(log.Contains("Clear One : -1 is Mission Null : True"));
    EXPECT_FALSE(engine::GameObject::Find("Tip3(Clone)")) << "the cleaner is closed";

    // Set directly, which skips the opening sequence with its camera change and driving lock.
    cleaner->inOpen = true;
    engine::GameObject* area = engine::GameObject::Create("Area").get();
    cleaner->currentMission = area->AddComponent<ClearMission>();
    eventhub::EventHub::Default()->PostNotification(rule, "BusPeopleGoInOver");
    Frames(kSecond + 2);
    // 11 is the count a new ClearMission starts with.
    EXPECT_TRUE(log.Contains("is Mission Null : FalseArea Left Number : 11"));
    EXPECT_FALSE(engine::GameObject::Find("Tip3(Clone)")) << "its area still has pieces";

    // The count is written and not brought down with SubOne, because the last SubOne would post
    // the notification itself and remove the area.
    cleaner->currentMission->number = 0;
    eventhub::EventHub::Default()->PostNotification(rule, "BusPeopleGoInOver");
    Frames(kSecond + 2);
    EXPECT_TRUE(engine::GameObject::Find("Tip3(Clone)"));
}

} // namespace
} // namespace parkgame::testing
