/*
 * Plays the shipped levels in the real ingame scene, from the stops through cleaning and rides to
 * the win panel, and separately checks that each route is free of obstacles and fits the time
 * limit. The small functions at the top state what a level should hold, and the tests compare the
 * loaded data with them. StartLevel has to run first, as it sets the rule pointer that the
 * parking, cleaning and riding helpers work through. Those helpers place bodies directly instead
 * of steering them, then play frames until the rule reacts. A last test drops each bus on a map
 * and lets it settle.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "packages/spline/Spline.h"
#include "src/game/BusRoadInfo.h"
#include "src/game/CarParkGameRule.h"
#include "src/game/CarParkUICtrl.h"
#include "src/game/ClearMission.h"
#include "src/game/Helicopter.h"
#include "src/game/Main.h"
#include "src/game/SmoothFollow.h"
#include "src/game/Tip.h"
#include "src/game/TrafficCtrlCenter.h"
#include "src/game/VehicleController.h"
#include "tests/game/GameDataFixture.h"

namespace parkgame::testing {
namespace {

constexpr int kSecond = 60;
constexpr int kLevels = 40;
// Units a second assumed along the route when a level's time budget is worked out; the
// play-through itself does not drive at this speed.
constexpr float kRouteSpeed = 8;
constexpr float kSecondsAStop = 15;
constexpr float kSecondsACleaningArea = 30;
// Radius of the sphere swept along the route to look for obstacles.
constexpr float kCarRadius = 0.9f;

// The bus stops of each level, and whether it has a cleaning area.
int StopsOf(int level) {
    // Built once, on the first call. One stop is added every seven levels: level 7 gives 1 + 6 / 7
    // = 1, level 8 gives 1 + 7 / 7 = 2, and levels 36 to 40 give 6. A level outside 1 to 40 makes
    // the lookup throw.
    static const std::map<int, int> stops = [] {
        std::map<int, int> table;
        for (int level = 1; level <= kLevels; ++level) {
            table[level] = std::min(6, 1 + (level - 1) / 7);
        }
        return table;
    }();
    return stops.at(level);
}
bool HasCleaningArea(int level) {
    // The same condition decides the mission count and the time budget, so changing it here means
    // changing the level data too.
    return level == 1 || level % 4 == 0;
}
// Levels whose finish the bus cannot reach: a kart drives into it, or on level 20 a helicopter lands there.
enum class Ride { None, Kart, Helicopter };
Ride RideOf(int level) {
    // Level 20 is tested first. It counts as a helicopter level although its driver takes the kart
    // on the way.
    return level == 20 ? Ride::Helicopter : level == 12 || level == 30 ? Ride::Kart : Ride::None;
}
// Extra seconds in the time budget for changing vehicles. A level gets one value, so the 80 of
// level 20 has to cover both the kart and the helicopter. Levels without a ride get 0.
float RideSeconds(int level) {
    constexpr float kKart = 40;
    constexpr float kHelicopter = 80;
    return RideOf(level) == Ride::Kart ? kKart : RideOf(level) == Ride::Helicopter ? kHelicopter : 0;
}
// The missions of each level, as the rule counts them.
int MissionsOf(int level) {
    // The ride to the finish is no mission. Level 20 has 1 + 19 / 7 = 3 stops and a cleaning area,
    // so it counts 4.
    return StopsOf(level) + (HasCleaningArea(level) ? 1 : 0);
}

class LevelContentTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        UseShippedData();
    }
    // Loads the ingame scene for one level from a reset engine, with preferences held in memory so
    // that runs do not share saved progress. The level number goes into the user data before the
    // scene loads, because the rule takes its level from there. Tests loop over levels, so the
    // rule pointer is looked up anew after each load; one kept from an earlier level must not be
    // used.
    void StartLevel(int level) {
        engine::Engine::Reset();
        engine::Prefs::UseMemory();
        engine::SceneManager::SetSceneFolder(std::filesystem::path(PARK_SOURCE_DIR) / "data/scenes");
        Main::Sington()->GetUserData()->setNowlevel(level);
        engine::SceneManager::LoadScene("ingame");
        // Three frames are 0.05 s of play, which stays within the 0.1 s that the check of the
        // remaining time allows.
        Frames(3);
        rule = engine::GameObject::Find("CarParkGameRule")->GetComponent<CarParkGameRule>();
    }
    // Tips freeze the game until dismissed; the content test closes them as they come.
    void DismissTips() {
        for (Tip* tip : engine::Objects::FindObjectsOfType<Tip>()) {
            tip->ChangeMode2();
        }
    }
    // Puts the car (or `body`, `height` above the mark) in the bay under `mark`, still, and plays until `done`
    // or the time runs out.
    bool ParkIn(engine::Transform* mark, int seconds, const std::function<bool()>& done,
                engine::Rigidbody* body = nullptr, float height = 0.1f) {
        // Without a body given, the user's own car is parked; the rides pass the kart or the
        // helicopter.
        body = body != nullptr ? body : rule->userCar->rigidbody();
        engine::Transform* car = body->transform();
        car->setPosition(mark->position() + engine::Vector3(0, height, 0));
        car->setRotation(mark->rotation());
        // Speed left over from the previous step would otherwise carry the body out of the bay it
        // was just put in.
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
        // Tips are closed before each frame, since one left open would freeze game time and use up
        // the limit without progress. The condition is asked after each frame, so the function
        // returns at the first frame that meets it, and false means it was not met in time.
        for (int frame = 0; frame < seconds * kSecond; ++frame) {
            DismissTips();
            Frames(1);
            if (done()) {
                return true;
            }
        }
        return false;
    }
    // Opens the cleaner through the HUD's mode switch in front of the area in `slot`, then drives the
    // car over its pieces until the area is done. The cleaner stays open: the finish closes it.
    bool ClearArea(engine::Transform* slot) {
        // The rule checks for its next hint 1 s after a stop; the cleaner opens after that.
        Frames(kSecond + 10);
        engine::Transform* car = rule->userCar->transform();
        engine::Rigidbody* body = rule->userCar->rigidbody();
        // Twelve units behind the slot and facing it, so the later drive straight ahead crosses
        // the pieces.
        car->setPosition(slot->position() - slot->forward() * 12.0f + engine::Vector3(0, 0.1f, 0));
        car->setRotation(slot->rotation());
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
        rule->uiCtrl->modeToggle->setIsOn(true);
        Frames(1);
        // The mode change takes the wheel away and gives it back when its steps are over. Up to 6
        // s are allowed for that.
        for (int frame = 0; frame < 6 * kSecond && !rule->userCar->canDrive; ++frame) {
            Frames(1);
        }
        // Being able to drive is also true before a change, so the speed limit of 10 is checked as
        // well to tell that clean mode is really on.
        if (!rule->userCar->canDrive || rule->userCar->maxSpeed != 10) {
            ADD_FAILURE() << "the cleaner did not open";
            return false;
        }
        // The rule's count going down is the sign that the area is done, so this reads it before
        // the car reaches the pieces.
        const int before = rule->missionCount;
        for (int frame = 0; frame < 12 * kSecond; ++frame) {
            // Forward speed is renewed each frame and vertical speed left to physics. At 2.5 units
            // a second, 12 s cover at most 30 units, 18 of them past the slot's origin.
            body->setVelocity(car->forward() * 2.5f + engine::Vector3(0, body->velocity().y, 0));
            Frames(1);
            if (rule->missionCount < before) {
                return true;
            }
        }
        ADD_FAILURE() << "the area is left with " << slot->GetComponentInChildren<ClearMission>()->number << " at "
                      << car->position().z;
        return false;
    }

    void Press(engine::KeyCode key) {
        // The key stays down for exactly one frame, so the game has a frame in which to see it.
        engine::Input::PressKey(key);
        Frames(1);
        engine::Input::ReleaseKey(key);
        // The ride happens at black, after a second; the fade back takes another.
        Frames(2 * kSecond + 30);
    }
    // The driver, out on foot, follows the camera and is the traffic's player.
    void ExpectOnFoot(engine::Transform* at, engine::Transform* root) {
        // An ASSERT in a helper that returns nothing leaves only the helper. The calling code goes
        // on, with the failure recorded.
        ASSERT_TRUE(rule->player->activeSelf());
        EXPECT_LT(glm::length(rule->player->transform()->position() - at->position()), 0.5f);
        EXPECT_EQ(rule->followCamera->target.get(), rule->player->transform());
        EXPECT_EQ(root->GetComponentInChildren<TrafficCtrlCenter>()->playerTarget.get(), rule->player->transform());
        // The inverse-kinematics pass holds both hands on the bag's grips.
        Frames(1);
        engine::Transform* avatar = rule->player->transform();
        // Both arms follow the same naming, so one path pattern serves for the left and the right
        // side.
        for (std::string side : {"Left", "Right"}) {
            engine::Transform* hand = avatar->Find("Body/" + side + "Arm/" + side + "ForeArm/" + side + "Hand");
            engine::Transform* grip = avatar->Find("Body/Bag/" + side + "Grip");
            ASSERT_TRUE(hand != nullptr && grip != nullptr) << side;
            EXPECT_LT(glm::length(hand->position() - grip->position()), 0.01f) << side;
        }
    }
    // Walks the driver into the ride point of `vehicle` and gets in with V.
    void GetIn(engine::Transform* vehicle, engine::Transform* root) {
        // The driver is placed on the ride point instead of walked there, and two frames pass
        // before the key, so the vehicle can notice the driver first.
        rule->player->transform()->setPosition(vehicle->Find("RidePoint")->position());
        Frames(2);
        Press(engine::KeyCode::V);
        // Getting in hides the driver and hands both the camera and the traffic's player over to
        // the vehicle, the reverse of what ExpectOnFoot checks.
        EXPECT_FALSE(rule->player->activeSelf());
        EXPECT_EQ(rule->followCamera->target.get(), vehicle);
        EXPECT_EQ(root->GetComponentInChildren<TrafficCtrlCenter>()->playerTarget.get(), vehicle);
    }
    // Parks in the exit bay, gets out with C, rides the kart (and on level 20 the helicopter) into the finish.
    bool RideToTheFinish(engine::Transform* root, int level) {
        engine::Transform* exit = root->Find("ExitBay");
        // Losing the wheel is the sign that the bay accepted the car. Getting out with C comes
        // after that.
        if (!ParkIn(exit, 10, [&] { return !rule->userCar->canDrive; })) {
            ADD_FAILURE() << "the exit bay";
            return false;
        }
        Press(engine::KeyCode::C);
        ExpectOnFoot(exit->Find("GetOut"), root);
        engine::Transform* kart = root->Find("Kart");
        GetIn(kart, root);
        EXPECT_TRUE(kart->GetComponent<VehicleController>()->isCanUse);
        // From here on this is the body to be parked at the finish. On the helicopter level it is
        // replaced below.
        engine::Rigidbody* body = kart->GetComponent<engine::Rigidbody>();
        if (RideOf(level) == Ride::Helicopter) {
            // The kart has to be left first, and its isCanUse must fall, before the driver can
            // board the helicopter. The driver then stands at the kart's own ride point.
            Press(engine::KeyCode::C);
            EXPECT_FALSE(kart->GetComponent<VehicleController>()->isCanUse);
            ExpectOnFoot(kart->Find("RidePoint"), root);
            engine::Transform* helicopter = root->Find("Helicopter");
            GetIn(helicopter, root);
            EXPECT_TRUE(helicopter->GetComponent<Helicopter>()->isCanUse);
            body = helicopter->GetComponent<engine::Rigidbody>();
        }
        // The helicopter is set down from 0.7 above the mark, the kart from 0.1 like a car.
        const float height = RideOf(level) == Ride::Helicopter ? 0.7f : 0.1f;
        return ParkIn(
            rule->finalPoint->transform(), 10, [&] { return rule->isWin; }, body, height);
    }

    CarParkGameRule* rule = nullptr;
};

// Each level is played in the order the rule needs: stops, cleaning area, then the finish, which
// becomes active when no mission is left. The log is captured from before the level starts, so
// warnings raised while loading count as well.
TEST_F(LevelContentTest, EveryLevelPlaysThroughItsMissionsToTheWin) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::LogCapture log;
        StartLevel(level);
        ASSERT_EQ(rule->level, level);
        ASSERT_TRUE(rule->userCar);
        EXPECT_EQ(rule->missionCount, MissionsOf(level));
        EXPECT_NEAR(rule->time, Main::Sington()->GetNowLevelData(level)->Time(), 0.1f);
        // An instantiated template carries the suffix "(Clone)" in its name, which is why the
        // level's root is searched for with it.
        engine::Transform* root = engine::GameObject::Find("Level" + std::to_string(level) + "(Clone)")->transform();
        auto* traffic = root->GetComponentInChildren<TrafficCtrlCenter>();
        ASSERT_NE(traffic, nullptr) << "the map's traffic";
        EXPECT_FALSE(traffic->cars.empty());
        EXPECT_FALSE(traffic->peoples.empty());
        EXPECT_EQ(traffic->playerTarget.get(), rule->userCar->transform());
        for (int stop = 1; stop <= StopsOf(level); ++stop) {
            engine::Transform* bay = root->Find("BusStop" + std::to_string(stop))->Find("StopBay");
            // Read again for each stop, because parking is done when the count falls below the
            // value it had on arrival.
            const int before = rule->missionCount;
            ASSERT_TRUE(ParkIn(bay, 40, [&] { return rule->missionCount < before; })) << "stop " << stop;
            EXPECT_TRUE(rule->userCar->canDrive) << "stop " << stop;
        }
        if (HasCleaningArea(level)) {
            ASSERT_TRUE(ClearArea(root->Find("CleaningSlot"))) << "the cleaning area";
        }
        ASSERT_TRUE(rule->finalPoint->activeSelf());
        // On ride levels the finish is won with the kart or helicopter body, elsewhere with the
        // bus itself. Both wait for isWin.
        if (RideOf(level) != Ride::None) {
            ASSERT_TRUE(RideToTheFinish(root, level));
        } else {
            ASSERT_TRUE(ParkIn(rule->finalPoint->transform(), 10, [&] { return rule->isWin; }));
        }
        // The win panel comes 2 s after the win, and five frames are added so the check does not
        // fall on the edge. By then the level's content must be gone too, hence the missing first
        // stop.
        Frames(2 * kSecond + 5);
        EXPECT_TRUE(root->Find("BusStop1") == nullptr);
        EXPECT_TRUE(engine::GameObject::Find("WinPanel"));
        // The last level has no next one to unlock.
        if (level < kLevels) {
            EXPECT_TRUE(Main::Sington()->GetNowLevelData(level + 1)->isunlcok());
        }
        for (const engine::LogLine& line : log.lines()) {
            // The skip buttons' check and the unlock after the last level look up a level that does not exist.
            bool lastLevelLookup = level == kLevels && line.text.find("level41") != std::string::npos;
            // No promotion server runs here, so the hub's promotion manager reports its failed flag request.
            bool noServer = line.text.starts_with("RequestPromotFlagFail:");
            // Lines below Warning pass. From Warning upwards, a line fails the level unless it is
            // one of the two expected kinds.
            EXPECT_TRUE(line.level < engine::LogLevel::Warning || lastLevelLookup || noServer) << line.text;
        }
    }
}

TEST_F(LevelContentTest, EveryRouteIsClearAndFitsItsLimit) {
    // So large that the first level's slack passes the comparison with its predecessor.
    float previousSlack = 1e9f;
    float firstSlack = 0;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartLevel(level);
        engine::Transform* root = engine::GameObject::Find("Level" + std::to_string(level) + "(Clone)")->transform();
        const bool cleaning = root->Find("CleaningSlot") != nullptr;
        EXPECT_EQ(cleaning, HasCleaningArea(level));
        if (cleaning) {
            auto* area = root->Find("CleaningSlot")->GetComponentInChildren<ClearMission>();
            ASSERT_NE(area, nullptr);
            EXPECT_TRUE(area->gameObject()->CompareTag("MissionPoint"));
            EXPECT_LE(area->number, area->transform()->childCount()) << "no more to clear than its pieces";
        }
        auto* route = root->Find("Route")->GetComponent<spline::Spline>();
        ASSERT_NE(route, nullptr);
        // Level 1 has one stop and a cleaning area, so its route needs at least 2 + 2 = 4 points.
        ASSERT_GE(route->pointsCount(), MissionsOf(level) + 2);
        // Brings the physics colliders in line with the transforms before they are queried, as the
        // casts below run without a frame in between.
        engine::Physics::SyncTransforms();
        // The route is swept in pieces of 2 m, each a straight line between two points of the
        // curve. The last piece is cut at the route's length, so the sweep does not run past the
        // end. Triggers are ignored, which leaves solid colliders as obstacles.
        for (float at = 0; at < route->length(); at += 2) {
            engine::Vector3 from = route->PositionAtDistance(at) + engine::Vector3(0, 0.5f, 0);
            engine::Vector3 to =
                route->PositionAtDistance(std::min(at + 2, route->length())) + engine::Vector3(0, 0.5f, 0);
            engine::RaycastHit hit;
            bool met = engine::Physics::SphereCast(from, kCarRadius, to - from, hit, glm::length(to - from),
                                                   engine::Physics::DefaultRaycastLayers,
                                                   engine::QueryTriggerInteraction::Ignore);
            EXPECT_FALSE(met) << "at " << at << " m the route meets " << hit.collider->gameObject()->name();
        }
        // Driving time plus allowances. For example, a 160 m route on level 1 would need 160 / 8 =
        // 20 s, 15 s for its stop and 30 s for cleaning, 65 s in all.
        const float budget = route->length() / kRouteSpeed + kSecondsAStop * static_cast<float>(StopsOf(level)) +
                             (cleaning ? kSecondsACleaningArea : 0) + RideSeconds(level);
        // What the level's limit leaves over the budget. It may not be negative, so a limit below
        // the budget fails.
        const float slack = Main::Sington()->GetNowLevelData(level)->Time() - budget;
        EXPECT_GE(slack, 0);
        EXPECT_LE(slack, previousSlack + 1) << "the slack only shrinks, give or take a rounding";
        previousSlack = slack;
        // Only level 1 sets this; later levels keep it for the comparison after the loop.
        firstSlack = level == 1 ? slack : firstSlack;
        if (level > 1) {
            EXPECT_GE(StopsOf(level), StopsOf(level - 1));
        }
    }
    // After the loop this is the slack of level 40, which must be less than half that of level 1.
    EXPECT_LT(previousSlack, firstSlack / 2);
}

TEST_F(LevelContentTest, EveryBusRestsOnTheGround) {
    for (int car = 1; car <= 5; ++car) {
        SCOPED_TRACE("car" + std::to_string(car));
        engine::Engine::Reset();
        // A map alone serves as the ground, so no rule or driver acts on the bus while it settles.
        auto ground = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Maps/Avenue"));
        ASSERT_TRUE(ground);
        auto bus =
            engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Bus/car" + std::to_string(car)),
                                        engine::Vector3(0, 0.1f, 0), engine::Quaternion(1, 0, 0, 0));
        ASSERT_TRUE(bus);
        EXPECT_EQ(bus->tag(), "Player");
        // Three seconds for the springs to come to rest. A bus still rocking then shows as a speed
        // of 0.05 or more, and a wheel in the air fails by name.
        Frames(3 * kSecond);
        EXPECT_NEAR(bus->transform()->position().y, 0.1f, 0.3f) << "it settles on its springs";
        EXPECT_LT(glm::length(bus->GetComponent<engine::Rigidbody>()->velocity()), 0.05f);
        for (auto* wheel : bus->GetComponentsInChildren<engine::WheelCollider>()) {
            EXPECT_TRUE(wheel->isGrounded()) << wheel->gameObject()->name();
        }
        engine::Transform* cube = bus->transform()->Find("ParkCube");
        ASSERT_NE(cube, nullptr);
        EXPECT_GE(cube->GetComponent<BusRoadInfo>()->list.size(), 2u);
    }
}

} // namespace
} // namespace parkgame::testing
