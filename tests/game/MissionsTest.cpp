/*
 * Drives the parking bay and the bus stop mission without real collisions: the tests call the
 * trigger and ParkOK methods themselves and then run frames. A bay gathers hits from its centre
 * and four edges, holds for a time and reports to its own object and to the event hub. A bus stop
 * takes that report, sends its passengers along the car's route one after another and posts a
 * notification at the end. MissionListener records both kinds of report, and the fixtures build
 * the objects and keep raw pointers to them for the running test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/BusParkMission.h"
#include "src/game/ParkArea.h"
#include "tests/support/EngineFixture.h"

namespace parkgame::testing {
namespace {

// Frames in one second of game time; durations below are written as multiples of it and passed to
// Frames().
constexpr int kSecond = 60;

// Hears the missions' notifications and the bay's message.
class MissionListener : public engine::Behaviour {
    ENGINE_COMPONENT(MissionListener, engine::Behaviour)
public:
    int parked = 0;
    int boarded = 0;
    engine::GameObject* parkedCube = nullptr;

    // Messages and notifications reach the methods by these names, so a name here has to match the
    // one that is sent or observed.
    static void Describe(engine::TypeBuilder<MissionListener>& t) {
        t.op("ParkComplete", &MissionListener::ParkComplete)
            .op("BusPeopleGoInOver", &MissionListener::BusPeopleGoInOver)
            .op("ParkOK", &MissionListener::ParkOK);
    }
    void ParkComplete() { ++parked; }
    void BusPeopleGoInOver() { ++boarded; }
    void ParkOK(engine::GameObject* cube) { parkedCube = cube; }
};

class MissionsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The progress bar that a bay shows is loaded from this resource. Its "bar" field points
        // to the Image on object 2.
        WriteFile("resources/ParkInfo.json", R"({"objects": [{"id": 1, "name": "ParkInfo",
            "components": [{"type": "ParkInfo", "fields": {"bar": {"ref": 2, "component": "Image"}}}]},
            {"id": 2, "name": "Bar", "parent": 1, "components": [{"type": "Image"}]}]})");
        listener = engine::GameObject::Create("Listener")->AddComponent<MissionListener>();
        for (const char* name : {"ParkComplete", "BusPeopleGoInOver"}) {
            eventhub::EventHub::Default()->AddObserver(listener, name);
        }
    }

    // A bay with its four edges and centre, and a car body with one "ParkCube" (more on request).
    void MakeBay() {
        engine::GameObject* bayObject = engine::GameObject::Create("Bay").get();
        // ParkOK is sent to the bay's own object and not through the hub, so the bay needs a
        // listener of its own beside the one made in SetUp().
        bayObject->AddComponent<MissionListener>();
        bay = bayObject->AddComponent<ParkArea>();
        // Triggers 0 to 3 become the edges and trigger 4 the centre.
        for (int i = 0; i < 5; ++i) {
            auto trigger = engine::GameObject::Create("Trigger" + std::to_string(i));
            trigger->transform()->SetParent(bayObject->transform(), false);
            ParkTriger* part = trigger->AddComponent<ParkTriger>();
            if (i < 4) {
                bay->Sides[static_cast<std::size_t>(i)] = part;
            } else {
                bay->center = part;
            }
        }
        engine::GameObject* carObject = engine::GameObject::Create("Car").get();
        body = carObject->AddComponent<engine::Rigidbody>();
        // Without this the body would fall and gain speed, and a bay only completes for a car that
        // is nearly still.
        body->setUseGravity(false);
        cube = AddCube(carObject);
    }
    // The object's name is what marks it as a car's parking cube, so it comes from the ParkTriger
    // constant.
    engine::BoxCollider* AddCube(engine::GameObject* car) {
        auto object = engine::GameObject::Create(ParkTriger::kParkCube);
        object->transform()->SetParent(car->transform(), false);
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->setIsTrigger(true);
        return collider;
    }
    ParkTriger* Side(int i) { return bay->Sides[static_cast<std::size_t>(i)].get(); }

    MissionListener* listener = nullptr;
    ParkArea* bay = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* cube = nullptr;
};

TEST_F(MissionsTest, ABayCompletesAfterTwoStillSecondsFullyInside) {
    struct Case {
        const char* name;
        float creep;
        bool completes;
    };
    // The speed limit lies between the two moving cases: 0.05 still counts as standing, 0.1 does
    // not.
    for (const Case& each :
         std::vector<Case>{{"standing", 0, true}, {"creeping at 0.05", 0.05f, true}, {"rolling at 0.1", 0.1f, false}}) {
        // Each case starts on an empty engine, so SetUp() has to run again to recreate the
        // listener and its observers.
        engine::Engine::Reset();
        SetUp();
        MakeBay();
        Frames(1);
        bay->center->OnTriggerEnter(cube);
        Side(2)->OnTriggerEnter(cube);
        // Three seconds are longer than the two a hold needs, so a time of 0 shows that the
        // touched edge stops the count from starting at all.
        Frames(3 * kSecond);
        EXPECT_EQ(bay->time, 0) << each.name << ": touching an edge holds nothing";
        Side(2)->OnTriggerExit(cube);
        body->setVelocity({each.creep, 0, 0});
        // 115 frames fall just short of the 120 that make two seconds; the ten frames after the
        // check reach 125, just past them.
        Frames(2 * kSecond - 5);
        EXPECT_FALSE(bay->succeed) << each.name;
        Frames(10);
        EXPECT_EQ(bay->succeed, each.completes) << each.name;
        EXPECT_EQ(listener->parked, each.completes ? 1 : 0) << each.name;
        EXPECT_EQ(bay->GetComponent<MissionListener>()->parkedCube, each.completes ? cube->gameObject() : nullptr)
            << each.name << ": the bay tells its own object which car parked";
    }
}

TEST_F(MissionsTest, MovingResetsTheHoldAndLeavingTheCentreDropsTheBar) {
    MakeBay();
    Frames(1);
    bay->center->OnTriggerEnter(cube);
    Frames(kSecond);
    // After one of the two seconds the progress is about a half; 0.4 leaves room for the frame in
    // which the hold begins.
    EXPECT_GT(bay->progress, 0.4f);
    // 0.1 along z is too fast, as it is along x in the test above. The hold drops to zero at once
    // instead of pausing.
    body->setVelocity({0, 0, 0.1f});
    Frames(1);
    EXPECT_EQ(bay->time, 0);
    EXPECT_EQ(bay->progress, 0);
    bay->center->OnTriggerExit(cube);
    Frames(1);
    EXPECT_FALSE(bay->bar);
    Frames(5 * kSecond);
    EXPECT_FALSE(bay->succeed);
}

TEST_F(MissionsTest, OneOfTwoCubesLeavingLeavesTheOtherAsTarget) {
    MakeBay();
    engine::BoxCollider* second = AddCube(engine::GameObject::Create("OtherCar").get());
    ParkTriger* centre = bay->center.get();
    centre->OnTriggerEnter(cube);
    centre->OnTriggerEnter(second);
    // The cube that entered last leaves first here; further down the earlier one leaves first. In
    // both orders the target must be the cube still inside.
    centre->OnTriggerExit(second);
    EXPECT_EQ(centre->hitCount, 1);
    EXPECT_EQ(centre->target.get(), cube->transform());
    centre->OnTriggerEnter(second);
    centre->OnTriggerExit(cube);
    EXPECT_EQ(centre->target.get(), second->transform());
    centre->OnTriggerExit(second);
    EXPECT_EQ(centre->hitCount, 0);
    EXPECT_FALSE(centre->target);
}

class BusStopTest : public MissionsTest {
protected:
    // A stop of `people` passengers standing at negative x of a door at (10, 0, 0), and a car
    // whose route runs from (8, 0, -4) to the door.
    void MakeStop(int people, bool withRoute = true) {
        stop = engine::GameObject::Create("Stop").get();
        auto bayObject = engine::GameObject::Create("StopBay");
        bayObject->transform()->SetParent(stop->transform(), false);
        mission = bayObject->AddComponent<BusParkMission>();
        for (int i = 0; i < people; ++i) {
            auto person = engine::GameObject::Create("Person" + std::to_string(i));
            person->transform()->SetParent(stop->transform(), false);
            person->transform()->setPosition({2, 0, static_cast<float>(i)});
            mission->list.emplace_back(person->AddComponent<DancePeople>());
        }
        car = engine::GameObject::Create("ParkCube").get();
        // Returning here leaves the car without a BusRoadInfo component, which is the case of a
        // car with no route.
        if (!withRoute) {
            return;
        }
        auto* route = car->AddComponent<BusRoadInfo>();
        for (engine::Vector3 at : {engine::Vector3(8, 0, -4), engine::Vector3(10, 0, 0)}) {
            auto point = engine::GameObject::Create("Point");
            point->transform()->SetParent(car->transform(), false);
            point->transform()->setPosition(at);
            route->list.emplace_back(point->transform());
        }
    }
    // Entries may refer to people that no longer exist, so each reference is tested before it is
    // read.
    int Walking() const {
        int count = 0;
        for (const auto& person : mission->list) {
            count += person && person->walkToTarget ? 1 : 0;
        }
        return count;
    }

    engine::GameObject* stop = nullptr;
    BusParkMission* mission = nullptr;
    engine::GameObject* car = nullptr;
};

TEST_F(BusStopTest, ASeededStopOfSevenBoardsOneEveryTwoSecondsAndPostsOnce) {
    // The stop removes some passengers at random when it starts, so the seed is set before the
    // stop is built.
    engine::Random::InitState(7);
    MakeStop(7);
    Frames(1);
    const int passengers = static_cast<int>(mission->list.size());
    // Three or four of the seven are removed. The steps below use the actual count, so they hold
    // for either outcome.
    EXPECT_TRUE(passengers == 3 || passengers == 4) << passengers;
    Frames(1);
    mission->ParkOK(car);
    // The mission sits on the object it shrinks, and it goes on counting passengers afterwards, as
    // the nowindex checks show.
    EXPECT_EQ(mission->transform()->localScale().x, 0) << "the bay shrinks away";
    Frames(1);
    EXPECT_EQ(Walking(), 1);
    Frames(2 * kSecond);
    EXPECT_EQ(mission->nowindex, 1);
    // One passenger sets off every 120 frames. With three left, nowindex is 1 after the first wait
    // and 3 after 240 frames more.
    Frames(2 * kSecond * (passengers - 1));
    EXPECT_EQ(mission->nowindex, passengers);
    // Gives the last passengers time to finish their walk; the notification must come once for the
    // stop and not once per person.
    Frames(20 * kSecond);
    EXPECT_EQ(listener->boarded, 1);
    EXPECT_EQ(engine::GameObject::Find("Stop"), nullptr) << "the whole stop is removed";
}

TEST_F(BusStopTest, RemovalAlwaysLeavesAPassenger) {
    for (int seed = 0; seed < 12; ++seed) {
        engine::Engine::Reset();
        engine::Random::InitState(seed);
        // Four is the largest removal seen with seven people and would empty this stop. A list of
        // one for each seed shows that the last passenger is kept.
        MakeStop(4);
        Frames(1);
        EXPECT_EQ(mission->list.size(), 1u) << seed;
    }
}

TEST_F(BusStopTest, ACarWithoutARouteFinishesTheStopWithoutBoarding) {
    MakeStop(6, false);
    Frames(1);
    engine::LogCapture log;
    mission->ParkOK(car);
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no walking route"));
    EXPECT_EQ(listener->boarded, 1) << "control comes back to the player";
    EXPECT_EQ(engine::GameObject::Find("Stop"), nullptr);
}

TEST_F(BusStopTest, APersonBesideTheDoorWalksOnlyTheLastStretch) {
    MakeStop(1);
    Frames(1);
    DancePeople* person = mission->list.front().get();
    auto* route = car->GetComponent<BusRoadInfo>();
    person->transform()->setPosition({12, 0, 0});
    person->WalkToTarget(route->list);
    // The last stretch begins at the second to last point: index 2 - 2 = 0 here, and 3 - 2 = 1
    // once "Far" is put in front.
    EXPECT_EQ(person->nowPoint, 0) << "a route of two points: the last stretch starts at its first point";
    auto extra = engine::GameObject::Create("Far");
    extra->transform()->setPosition({0, 0, -10});
    route->list.insert(route->list.begin(), extra->transform());
    person->WalkToTarget(route->list);
    EXPECT_EQ(person->nowPoint, 1);
    EXPECT_FLOAT_EQ(person->transform()->position().x, 12) << "it is not moved to the route's start";
    // From x = 5, before the door at x = 10, the whole route applies: the person is placed on its
    // first point, "Far", whose z is -10.
    person->transform()->setPosition({5, 0, 0});
    person->WalkToTarget(route->list);
    EXPECT_EQ(person->nowPoint, 0);
    EXPECT_FLOAT_EQ(person->transform()->position().z, -10) << "one on the far side starts at the first point";
    Frames(30 * kSecond);
    EXPECT_FALSE(person->gameObject()->activeSelf()) << "it boards and leaves the scene";
}

} // namespace
} // namespace parkgame::testing
