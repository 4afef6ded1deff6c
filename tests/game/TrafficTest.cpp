/*
 * Drives cars and pedestrians along small straight-edged splines whose lengths are easy to work
 * out, and checks where they are after a set number of frames. Paths are built from child points,
 * joined through a TrafficPointInfo on the last point, and handed to an AICar or RoadNPCAI
 * directly. The later tests let a TrafficCtrlCenter spawn the agents from templates instead, and
 * move the player to see them turn into ghosts and back. Time advances through Frames, so the
 * results depend on simulated and not on real time.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "packages/spline/Spline.h"
#include "packages/spline/SplinePoint.h"
#include "src/game/AICar.h"
#include "src/game/RoadNPCAI.h"
#include "src/game/TrafficCtrlCenter.h"
#include "src/game/TrafficPointInfo.h"
#include "src/shell/TimeManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using parkgame::AICar;
using parkgame::RoadNPCAI;
using parkgame::TrafficCtrlCenter;

class TrafficTest : public testing_support::EngineFixture {
protected:
    // The object stays inactive until its settings and points are in place, so the spline becomes
    // active with its complete shape. Linear segments make the length the plain sum of the
    // distances between points, which the expected values in the tests rely on.
    spline::Spline* Path(const char* name, const std::vector<Vector3>& points, bool closed,
                         engine::Transform* parent = nullptr) {
        auto object = engine::GameObject::Create(name);
        object->SetActive(false);
        if (parent != nullptr) {
            object->transform()->SetParent(parent, false);
        }
        auto* path = object->AddComponent<spline::Spline>();
        path->closed = closed;
        path->shape = spline::SplineShape::Linear;
        for (const Vector3& position : points) {
            auto point = engine::GameObject::Create("Point");
            point->transform()->SetParent(object->transform(), false);
            point->transform()->setLocalPosition(position);
            point->AddComponent<spline::SplinePoint>();
        }
        object->SetActive(true);
        return path;
    }
    // Road `from` goes on to road `to` at its end.
    static void Connect(spline::Spline* from, spline::Spline* to) {
        // The link sits on the last visible point of `from`, so the points must exist before this
        // is called. The 0 is stored with the target road in the same entry.
        auto* info = from->lastVisiblePoint()->gameObject()->AddComponent<parkgame::TrafficPointInfo>();
        info->nextSegments.push_back({to, 0});
    }
    // Puts a car on a road by hand, without a TrafficCtrlCenter. `parameter` runs from 0 at the
    // road's start to 1 at its end. The body is kinematic, so physics does not push or drop the
    // car.
    AICar* Car(spline::Spline* road, float parameter) {
        engine::GameObject* object = engine::GameObject::Create("TrafficCar").get();
        object->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        auto* car = object->AddComponent<AICar>();
        car->path = road;
        car->nowTF = parameter;
        return car;
    }
    // Counts 60 frames to the second. Rounding keeps a product that lands just below a whole
    // number from losing a frame: 4.1 s gives 246 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(TrafficTest, SpawnsAlongARoad) {
    struct Case {
        float length;
        std::vector<float> expected;
    };
    // Spawns stand at multiples of the spacing, from one spacing up to and including the road's
    // end, divided by the length. A length of 35 gives 10, 20 and 30, while 30 gives a last one at
    // exactly 1. A road shorter than the spacing, or of length 0, gets none.
    const Case cases[] = {
        {35, {10.0f / 35, 20.0f / 35, 30.0f / 35}}, {10, {1}}, {9.9f, {}}, {30, {1.0f / 3, 2.0f / 3, 1}}, {0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> spawns = TrafficCtrlCenter::SpawnParameters(c.length, 10);
        ASSERT_EQ(spawns.size(), c.expected.size()) << c.length;
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            EXPECT_NEAR(spawns[i], c.expected[i], 1e-6f) << c.length;
        }
    }
}

TEST_F(TrafficTest, CarFollowsItsRoadAndTakesTheNext) {
    spline::Spline* first = Path("Road1", {{0, 0, 0}, {0, 0, 30}}, false);
    spline::Spline* second = Path("Road2", {{0, 0, 30}, {30, 0, 30}}, false);
    Connect(first, second);
    AICar* car = Car(first, 0);
    Seconds(12);
    EXPECT_EQ(car->path.get(), second) << "went on at the road's end";
    EXPECT_GT(car->transform()->position().x, 3);
    // A zero vector has no direction, so the steering must answer 0 here. The next check makes
    // sure that no NaN reached the car's heading.
    EXPECT_EQ(car->SteerRate({0, 0, 0}), 0) << "a target under the car turns nothing";
    EXPECT_FALSE(std::isnan(car->transform()->eulerAngles().y));
}

// On a closed path the parameter 1 is the same place as 0, but on an open one it is the far end.
// The car must stay at z = 10 and move on to the next road from there.
TEST_F(TrafficTest, CarSpawnedAtTheEndOfAnOpenRoadTakesTheNext) {
    spline::Spline* first = Path("Road1", {{0, 0, 0}, {0, 0, 10}}, false);
    spline::Spline* second = Path("Road2", {{0, 0, 10}, {10, 0, 10}}, false);
    Connect(first, second);
    AICar* car = Car(first, 1);
    Frames(1);
    EXPECT_NEAR(car->transform()->position().z, 10, 0.1f) << "stands at the end, not wrapped to the start";
    EXPECT_EQ(car->path.get(), second);
    // Road2 starts at x = 0 and runs along x, so the target lies 3 units into it.
    EXPECT_NEAR(car->targetPosition.x, 3, 1e-3f) << "heads along the next road";
}

TEST_F(TrafficTest, RoadEndWithoutANextRoadStopsTheCarOnce) {
    spline::Spline* road = Path("DeadEnd", {{0, 0, 0}, {0, 0, 10}}, false);
    engine::LogCapture log;
    // Starts 9 units along a road of 10, so the end is reached well within the 3 seconds.
    AICar* car = Car(road, 0.9f);
    Seconds(3);
    EXPECT_FALSE(car->isRun);
    // Asking again at the same dead end must not add a second message.
    car->GetNextPath();
    EXPECT_EQ(log.Count("goes nowhere"), 1u);
}

// A ghost is moved by explicit GhostMove calls, which turn the game time that has passed into
// distance along the path. The test measures nowDistance, since that is what the movement changes.
TEST_F(TrafficTest, GhostCarAdvancesByTheTimeGameTimeRan) {
    spline::Spline* first = Path("Road1", {{0, 0, 0}, {0, 0, 100}}, false);
    spline::Spline* second = Path("Road2", {{0, 0, 100}, {100, 0, 100}}, false);
    Connect(first, second);
    engine::GameObject* centreObject = engine::GameObject::Create("Traffic").get();
    auto* centre = centreObject->AddComponent<TrafficCtrlCenter>();
    centre->playerTarget = engine::GameObject::Create("Player")->transform();
    AICar* car = Car(first, 0);
    Frames(1);
    car->SetGhost(true);
    const float start = car->nowDistance;
    Seconds(2);
    car->GhostMove();
    EXPECT_NEAR(car->nowDistance - start, 6, 1e-3f) << "speed 3 for 2 s";

    engine::GameObject* pauser = engine::GameObject::Create("Pause").get();
    // Five seconds at speed 3 would add 15 units if the pause counted. The same object must freeze
    // and unfreeze the time.
    parkgame::TimeManager::FreezeTime(pauser);
    Seconds(5);
    parkgame::TimeManager::UnFreezeTime(pauser);
    car->GhostMove();
    EXPECT_NEAR(car->nowDistance - start, 6, 1e-2f) << "a pause moves no ghost";

    // One second at speed 3 would lead to 102 on a road of 100. The car changes to the next road
    // at distance 0, so the 2 units of overshoot are not carried over.
    car->nowDistance = 99;
    Seconds(1);
    car->GhostMove();
    EXPECT_EQ(car->path.get(), second) << "across the road's end onto the next";
    EXPECT_FLOAT_EQ(car->nowDistance, 0);
    // Leaving the ghost state sets the car running and places its transform on the path again,
    // here at Road2's start, where z is 100.
    car->SetGhost(false);
    EXPECT_TRUE(car->isRun);
    EXPECT_NEAR(car->transform()->position().z, 100, 1e-3f);
}

TEST_F(TrafficTest, CarStoppedByATriggerRestartsAfterFourSecondsOnlyOnTheGround) {
    spline::Spline* road = Path("Road", {{0, 0, 0}, {0, 0, 1000}}, false);
    AICar* car = Car(road, 0);
    // The trigger turns physics on and the car then waits for seconds, so gravity would pull it
    // away from the place where the ground check is made.
    car->GetComponent<engine::Rigidbody>()->setUseGravity(false);
    car->groundLayer = engine::Physics::AllLayers;
    Frames(1);
    engine::GameObject* obstacle = engine::GameObject::Create("Obstacle").get();
    auto* collider = obstacle->AddComponent<engine::BoxCollider>();
    car->OnTriggerEnter(collider);
    EXPECT_FALSE(car->isRun);
    EXPECT_FALSE(car->GetComponent<engine::Rigidbody>()->isKinematic()) << "physics on";
    car->OnTriggerExit(collider);
    car->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
    Seconds(4.1);
    EXPECT_FALSE(car->isRun) << "no ground under it";

    engine::GameObject* ground = engine::GameObject::Create("Ground").get();
    // The slab is 0.2 thick with its centre 0.5 below the car, so its top lies 0.4 under the car
    // and the ground check can find it.
    ground->transform()->setPosition(car->transform()->position() + Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->setSize({100, 0.2f, 100});
    // A second touch starts a new wait. The checks at 3.9 s and 4.1 s then enclose the four
    // seconds.
    car->OnTriggerEnter(collider);
    car->OnTriggerExit(collider);
    Seconds(3.9);
    EXPECT_FALSE(car->isRun) << "not before 4 s";
    Seconds(0.2);
    EXPECT_TRUE(car->isRun);
}

TEST_F(TrafficTest, PedestrianFindsItsNextPointBothWays) {
    spline::Spline* walk = Path("Walk", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    struct Case {
        int dir;
        float distance;
        int expected;
    };
    // The points lie at 0, 10, 20 and 30 on a loop of 40. Standing exactly on a point selects that
    // point in both directions, as at 10 forward and 0 backward. Going forward from 35 passes the
    // end of the loop and finds point 0.
    const Case cases[] = {{1, 5, 1}, {1, 10, 1}, {-1, 15, 1}, {-1, 0, 0}, {1, 35, 0}};
    auto* walker = engine::GameObject::Create("Walker")->AddComponent<RoadNPCAI>();
    walker->path = walk;
    for (const Case& c : cases) {
        walker->dir = c.dir;
        walker->nowDistance = c.distance;
        walker->FindNextTarget();
        ASSERT_TRUE(walker->targetPoint);
        EXPECT_EQ(walker->targetPoint->index(), c.expected) << c.dir << " at " << c.distance;
    }
    walker->nowTF = 0;
    walker->dir = -1;
    Frames(1);
    EXPECT_EQ(walker->targetPoint->index(), 3) << "from the start, on round the loop backward";
}

// A footpath has no next road to go on to, so the walker stops at the end of an open one and logs
// that once. It starts halfway along, 1.5 units from the end.
TEST_F(TrafficTest, OpenFootpathsEndStopsTheWalker) {
    spline::Spline* walk = Path("Walk", {{0, 0, 0}, {3, 0, 0}}, false);
    auto* walker = engine::GameObject::Create("Walker")->AddComponent<RoadNPCAI>();
    walker->path = walk;
    walker->nowTF = 0.5f;
    engine::LogCapture log;
    Seconds(2);
    EXPECT_FALSE(walker->isRun);
    EXPECT_EQ(log.Count("not a loop"), 1u);
}

// Prepares a centre with one car template and one walker template. It is created inactive so that
// a test can add paths and settings before SetActive(true) starts it. The two path roots are
// passed to it through no field: they are its children, named "CarPath" and "WalkPath".
class TrafficCentreTest : public TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        WriteFile("resources/Car.json", R"({"objects": [{"id": 1, "name": "Car", "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}}, {"type": "AICar"}]}]})");
        WriteFile("resources/Walker.json",
                  R"({"objects": [{"id": 1, "name": "Walker", "components": [{"type": "RoadNPCAI"}]}]})");
        centreObject = engine::GameObject::Create("Traffic").get();
        centreObject->SetActive(false);
        centre = centreObject->AddComponent<TrafficCtrlCenter>();
        centre->carPrefabs = {engine::Resources::Load<engine::Template>("Car")};
        centre->peoplePrefabs = {engine::Resources::Load<engine::Template>("Walker")};
        carPath = engine::GameObject::Create("CarPath")->transform();
        carPath->SetParent(centreObject->transform());
        walkPath = engine::GameObject::Create("WalkPath")->transform();
        walkPath->SetParent(centreObject->transform());
        player = engine::GameObject::Create("Player")->transform();
    }
    engine::GameObject* centreObject = nullptr;
    TrafficCtrlCenter* centre = nullptr;
    engine::Transform* carPath = nullptr;
    engine::Transform* walkPath = nullptr;
    engine::Transform* player = nullptr;
};

TEST_F(TrafficCentreTest, EveryAgentIsVisited) {
    // Far away from the player: each agent turns into a ghost once it is visited.
    spline::Spline* road = Path("Road", {{1000, 0, 0}, {1000, 0, 60}, {1060, 0, 60}, {1060, 0, 0}}, true, carPath);
    road->closed = true;
    Path("Walk", {{1000, 0, 0}, {1010, 0, 0}, {1010, 0, 10}, {1000, 0, 10}}, true, walkPath);
    // The road is 4 * 60 = 240 long, so a spacing of 40 gives 6 cars. The walk is 40 long, and
    // 13.3 fits three times; being slightly under a third, it keeps the last walker clear of
    // rounding at the end.
    centre->creatCarDistance = 40;
    centre->creatPeopleDistance = 13.3f;
    centre->playerTarget = player;
    centre->detectTimes = 2;
    centreObject->SetActive(true);
    Frames(1);
    ASSERT_EQ(centre->cars.size(), 6u);
    ASSERT_EQ(centre->peoples.size(), 3u);
    EXPECT_TRUE(road->autoRefresh == false && road->autoRefreshLength == false);
    Frames(3);
    for (const auto& car : centre->cars) {
        EXPECT_TRUE(car->isGhost);
        EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->enabled()) << "no physics as a ghost";
    }
    for (const auto& walker : centre->peoples) {
        EXPECT_TRUE(walker->isGhost);
    }
    // This is the middle of the square road, so no car on it is farther away than a corner, about
    // 42.4 units.
    player->setPosition({1030, 0, 30});
    Frames(3);
    for (const auto& car : centre->cars) {
        EXPECT_FALSE(car->isGhost) << "near the player again";
    }
}

// Three frames without a player must give one message, not one per frame. With a player but empty
// agent lists, the index of the next agent to visit has to stay at 0.
TEST_F(TrafficCentreTest, NoAgentsAndNoPlayer) {
    engine::LogCapture log;
    centreObject->SetActive(true);
    Frames(3);
    EXPECT_TRUE(centre->cars.empty());
    EXPECT_EQ(log.Count("has no player"), 1u);
    centre->playerTarget = player;
    Frames(2);
    EXPECT_EQ(centre->nowdetect, 0);
}

TEST_F(TrafficCentreTest, AreasOfTheMap) {
    EXPECT_EQ(TrafficCtrlCenter::GetArea({170, 0, -200}), engine::Vector2(1, -1));
    centre->playerTarget = player;
    player->setPosition({400, 0, 10});
    // The centre is still inactive and does not update by itself, so the active area is refreshed
    // by hand after the player has moved.
    centre->FreashActiveArea();
    EXPECT_TRUE(centre->DetectIsInActiveArea({2, 0}));
    EXPECT_FALSE(centre->DetectIsInActiveArea({0, 0}));
    // The player is at z = 10, so the first point is 49 away along z, and its height of 50 is
    // ignored. The second is exactly 50 away, which no longer counts as inside.
    EXPECT_TRUE(centre->DetectIsInArea({400, 50, 59}, 50));
    EXPECT_FALSE(centre->DetectIsInArea({400, 0, 60}, 50));
}

} // namespace
