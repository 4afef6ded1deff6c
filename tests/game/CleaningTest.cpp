/*
 * Covers the cleaning side of the game in small pieces: the strip laid behind the car, the ground
 * probe, the cleaner with its particles, the areas that count their litter, and the brushes that
 * remove it. The plain tests build one component each, while ClearerTest adds a car with a wired
 * cleaner. A piece of litter leads to its area through its parent object, and the area posts a
 * notification when its count runs out. Many checks depend on frame counts, as the cleaner works
 * on a timer and removed objects go later than the call that removes them.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "packages/carcontroller/CarController.h"
#include "packages/carcontroller/Skidmarks.h"
#include "src/game/ClearMission.h"
#include "src/game/GarbageCleator.h"
#include "src/game/SetGroundPosition.h"
#include "src/game/SnowClearer.h"
#include "src/game/Sweeper.h"
#include "src/game/SweeperAnimatCtrl.h"
#include "src/game/TwoPointSkidmark.h"
#include "tests/game/NotificationCounter.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using parkgame::AddSkidMark;

using CleaningTest = testing_support::EngineFixture;

// Four places make the strip wrap round after a handful of adds. The offset of 0.1 and the minimum
// distance of 0.5 are fixed here because the expected heights and the "too close" cases are worked
// out from them.
carcontroller::Skidmarks* RingOfFour() {
    auto* strip = engine::GameObject::Create("Strip")->AddComponent<carcontroller::Skidmarks>();
    strip->maxMarks = 4;
    // Emptied along with the new maximum, so nothing kept for another size stays behind.
    // AddSkidMark has to provide the places itself, as the test reads sections[0] right after the
    // first add.
    strip->sections.clear();
    strip->groundOffset = 0.1f;
    strip->minDistance = 0.5f;
    return strip;
}

// Left and right ground points of a strip 2 wide driven along +z.
int AddAt(carcontroller::Skidmarks& strip, float z, int last, float intensity = 0.9f) {
    // last is the index of the section to continue from, or -1 to begin a strip. The result is the
    // new section's index, or last again when nothing was added, so a caller can feed it straight
    // into the next call. The default intensity of 0.9 is in range and passes unclamped.
    return AddSkidMark(strip, {-1, 0, z}, {1, 0, z}, {0, 1, 0}, intensity, last);
}

// Walks one strip through its life: a rejected add, the first section, a skipped one, the joining
// of two, and the wrap when the ring is full. Each step relies on the ones before it.
TEST_F(CleaningTest, TwoPointAddOnARingOfFour) {
    carcontroller::Skidmarks& strip = *RingOfFour();
    EXPECT_EQ(AddAt(strip, 0, -1, -0.1f), -1) << "a negative intensity adds nothing";
    EXPECT_EQ(strip.numMarks, 0);
    EXPECT_FALSE(strip.updated);

    EXPECT_EQ(AddAt(strip, 0, -1, 1.5f), 0);
    EXPECT_FLOAT_EQ(strip.sections[0].intensity, 1) << "clamped";
    // A step of 0.3 is under the minimum of 0.5, and the index of the existing section comes back.
    EXPECT_EQ(AddAt(strip, 0.3f, 0), 0) << "too close: nothing added";
    EXPECT_EQ(strip.numMarks, 1);
    EXPECT_EQ(AddAt(strip, 1, 0), 1);

    const carcontroller::MarkSection& first = strip.sections[0];
    const carcontroller::MarkSection& second = strip.sections[1];
    EXPECT_NEAR(second.pos.y, 0.1f, 1e-6f) << "lifted by the ground offset";
    EXPECT_NEAR(second.posl.x, -1, 1e-6f) << "the edges are the two points, not markWidth";
    EXPECT_NEAR(second.posr.x, 1, 1e-6f);
    // The first section cannot know the direction of travel when it is laid, so it is brought in
    // line once the second one exists.
    EXPECT_EQ(first.posl, second.posl) << "a strip's first section takes the second's edges";
    EXPECT_EQ(first.posr, second.posr);
    EXPECT_EQ(first.tangent, second.tangent);
    EXPECT_EQ(second.lastIndex, 0);
    EXPECT_TRUE(strip.updated);

    EXPECT_EQ(AddAt(strip, 2, 1), 2);
    EXPECT_EQ(AddAt(strip, 3, 2), 3);
    // The ring is full: section 4 would go into slot 0, where section 0 still lies.
    const Vector3 oldest = strip.sections[0].pos;
    // 3.2 - 3 = 0.2 is again under the minimum. The distance has to be tested before the slot is
    // written, or a skipped add would still wipe the oldest section.
    EXPECT_EQ(AddAt(strip, 3.2f, 3), 3) << "too close to section 3";
    EXPECT_EQ(strip.sections[0].pos, oldest) << "the oldest section is left whole";
    EXPECT_EQ(strip.numMarks, 4);
    // Indexes keep counting past the size of the ring, and the slot is the remainder: 4 mod 4 = 0.
    // So the call returns 4 while the data lies in sections[0], linked back to section 3.
    EXPECT_EQ(AddAt(strip, 4, 3), 4);
    EXPECT_EQ(strip.sections[0].lastIndex, 3) << "section 4 took the oldest slot";
}

// The probe starts at height 5 and reaches 1 down. When it finds nothing usable the answer is the
// end of its reach, 5 - 1 = 4. A trigger counts only if its name holds "Ground", and of several
// hits the highest wins.
TEST_F(CleaningTest, GroundProbe) {
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, float, bool>> boxes; // name, top, trigger
        float expected;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 4},
        {"triggers only", {{"Box", 4.5f, true}}, 4},
        {"a trigger named with Ground", {{"RoadGround", 4.5f, true}}, 4.5f},
        {"two solids", {{"Low", 4.2f, false}, {"High", 4.7f, false}}, 4.7f},
    };
    for (const Case& c : cases) {
        std::vector<engine::GameObject*> made;
        for (const auto& [name, top, trigger] : c.boxes) {
            engine::GameObject* box = engine::GameObject::Create(name).get();
            // The box is 0.2 high, so its centre lies 0.1 below the wanted top: a top of 4.5 puts
            // it at 4.4.
            box->transform()->setPosition({0, top - 0.1f, 0});
            auto* collider = box->AddComponent<engine::BoxCollider>();
            collider->setSize({2, 0.2f, 2});
            collider->setIsTrigger(trigger);
            made.push_back(box);
        }
        const Vector3 ground = parkgame::SetGroundPosition::GetGroundPosition({0, 5, 0}, 1, engine::Physics::AllLayers);
        EXPECT_NEAR(ground.y, c.expected, 1e-4f) << c.name;
        for (engine::GameObject* box : made) {
            // Removed at once, because no frame runs between the rows and a box left over would be
            // hit by the next row's probe.
            engine::Object::DestroyImmediate(box);
        }
    }
}

// A car body sliding on no ground, with its cleaner.
class ClearerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Has to be on disk before the template is loaded further down.
        WriteFile("resources/SnowRoad.json",
                  R"({"objects": [{"id": 1, "name": "SnowRoad", "components": [{"type": "Skidmarks"}]}]})");
        car = engine::GameObject::Create("Car").get();
        body = car->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        controller = car->AddComponent<carcontroller::CarController>();
        clearer = car->AddComponent<parkgame::SnowClearer>();
        // The cleaner's references are set by hand, since this fixture has no level rule and no
        // car file to fill them.
        clearer->userCar = controller;
        clearer->targetRigidbody = body;
        // The two points lie 1.5 to either side of the car's middle, which gives the strip a width
        // of 3.
        clearer->snowRoadLeftPoint = Child("Left", {-1.5f, 0, -2});
        clearer->snowRoadRightPoint = Child("Right", {1.5f, 0, -2});
        clearer->snowRoadSkidmarksPrefab = engine::Resources::Load<engine::Template>("SnowRoad");
        auto* particle = Child("Particles", {0, 0, 0})->gameObject()->AddComponent<engine::ParticleSystem>();
        // Stopped, so that a playing system later on is the cleaner's doing.
        particle->Stop();
        clearer->particles.emplace_back(particle);
    }
    engine::Transform* Child(const char* name, Vector3 place) {
        engine::GameObject* child = engine::GameObject::Create(name).get();
        child->transform()->SetParent(car->transform());
        // Set after the parent, so that the place is measured from the car and not from the world.
        child->transform()->setLocalPosition(place);
        return child->transform();
    }

    engine::GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    carcontroller::CarController* controller = nullptr;
    parkgame::SnowClearer* clearer = nullptr;
};

// Clearing needs three things at once: a car that may drive, an open cleaner and a forward speed
// of at least 0.2. Each refused row breaks one of them, and 0.19 beside 0.2 shows that the limit
// itself counts.
TEST_F(ClearerTest, ClearingTest) {
    struct Case {
        const char* name;
        bool canDrive;
        bool open;
        float forward;
        bool clears;
    };
    const Case cases[] = {
        {"cannot drive", false, true, 5, false},    {"closed", true, false, 5, false},
        {"forward 0.19", true, true, 0.19f, false}, {"forward 0.2", true, true, 0.2f, true},
        {"reversing", true, true, -3, false},
    };
    // Turned so that forward is +x. A check that read the world's z speed would see 0 here and
    // fail the row that clears.
    car->transform()->setEulerAngles({0, 90, 0});
    for (const Case& c : cases) {
        controller->canDrive = c.canDrive;
        clearer->inOpen = c.open;
        // Forward in the car's frame, which faces +x.
        body->setVelocity({c.forward, 0, 0});
        EXPECT_EQ(clearer->CanClear(), c.clears) << c.name;
    }
}

// Follows the cleaner through one run: closed, opened while driving, reversing, closed, and opened
// again. The frame counts build on each other, so an extra frame in one step shifts the ones after
// it.
TEST_F(ClearerTest, OpenCleanerLaysAStripAndPlaysWhileDrivingForward) {
    clearer->ToggleClearer(false);
    Frames(30);
    EXPECT_FALSE(clearer->snowRoadSkidmarks) << "closed: no strip";

    // The speed is set before opening, because the first section is laid in the very next frame.
    body->setVelocity({0, 0, 5});
    clearer->ToggleClearer(true);
    Frames(1);
    ASSERT_TRUE(clearer->snowRoadSkidmarks) << "opening lays a section in the next frame";
    carcontroller::Skidmarks& strip = *clearer->snowRoadSkidmarks;
    EXPECT_EQ(strip.transform()->parent(), nullptr) << "the strip is not the car's";
    EXPECT_FLOAT_EQ(strip.markWidth, 3);
    EXPECT_EQ(clearer->lastSkidmark, 0);
    EXPECT_TRUE(clearer->playParticlesFlag);
    EXPECT_TRUE(clearer->particles[0]->isPlaying());

    // 0.2 s counted down in sixtieths lands a hair above zero after 12 frames: every 13th frame.
    Frames(65);
    EXPECT_EQ(clearer->lastSkidmark, 5) << "a section every 0.2 s";
    EXPECT_EQ(strip.sections[5].lastIndex, 4);

    body->setVelocity({0, 0, -2});
    // One full interval, so that the timed check comes round and sees the reversing car.
    Frames(13);
    EXPECT_FALSE(clearer->playParticlesFlag) << "reversing never clears";
    EXPECT_FALSE(clearer->particles[0]->isPlaying());

    // Stops part of the way into the next interval. The section counted below then comes from
    // closing the cleaner and not from the timer.
    Frames(5);
    const int sections = strip.numMarks;
    clearer->ToggleClearer(false);
    EXPECT_EQ(strip.numMarks, sections + 1) << "closing ends the strip with a last section";
    EXPECT_EQ(clearer->lastSkidmark, -1);
    clearer->ToggleClearer(true);
    Frames(1);
    // Closing used index "sections", so the first section after reopening is one further on. Its
    // -1 means that it is not joined to the old strip, although both lie in the same Skidmarks
    // object.
    EXPECT_EQ(strip.sections[static_cast<std::size_t>(sections + 1)].lastIndex, -1) << "a new strip";
}

// The count starts at 11 without being set here, so ten removals leave one piece.
TEST_F(CleaningTest, AreaPostsOnceWhenItsEleventhPieceGoes) {
    game_test::NotificationCounter* counter = game_test::NotificationCounter::Listen();
    // Held as a Ref so that it can be asked after the area is gone; a raw pointer would be left
    // dangling.
    engine::Ref<engine::GameObject> area = engine::GameObject::Create("Area");
    auto* mission = area->AddComponent<parkgame::ClearMission>();
    for (int i = 0; i < 10; ++i) {
        mission->SubOne();
    }
    EXPECT_EQ(counter->busPeopleGoInOver, 0);
    mission->SubOne();
    // This call takes a count that is already at 0 one step further. The area still exists at this
    // point because its removal waits for the frame, so the call is valid and must not post again.
    mission->SubOne();
    EXPECT_EQ(counter->busPeopleGoInOver, 1) << "a second piece in the same step posts nothing";
    EXPECT_EQ(counter->senders[0].get(), mission);
    Frames(1);
    EXPECT_FALSE(area) << "the area goes";
}

// The brush asks the cleaner whether it is clearing before it takes a piece, and a piece it has
// taken must not count a second time.
TEST_F(ClearerTest, BrushRemovesEachPieceOnceAndOnlyWhileClearing) {
    game_test::NotificationCounter* counter = game_test::NotificationCounter::Listen();
    engine::GameObject* brush = Child("Brush", {0, 0, 2})->gameObject();
    auto* cleator = brush->AddComponent<parkgame::GarbageCleator>();
    engine::GameObject* area = engine::GameObject::Create("Area").get();
    // Two pieces make the double count visible: if the first piece were counted twice, 2 - 2 = 0
    // would post the notification too early.
    area->AddComponent<parkgame::ClearMission>()->number = 2;
    auto piece = [&](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name).get();
        object->setTag("Garbage");
        object->transform()->SetParent(area->transform());
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->setIsTrigger(true);
        return collider;
    };
    engine::BoxCollider* first = piece("Piece1");
    engine::BoxCollider* second = piece("Piece2");
    Frames(1);
    // Nothing assigns this reference. The brush finds the cleaner on the car above it, which takes
    // the frame before.
    ASSERT_EQ(cleator->snowClearer.get(), clearer);

    // The flag is written directly, and no frame runs from here on, so the cleaner has no chance
    // to work it out anew.
    clearer->playParticlesFlag = false;
    cleator->OnTriggerEnter(first);
    EXPECT_TRUE(first->CompareTag("Garbage")) << "not clearing: the piece stays";

    clearer->playParticlesFlag = true;
    cleator->OnTriggerEnter(first);
    // Without a frame between the two calls the collider still exists, just as when two brush
    // colliders meet one piece in the same step.
    cleator->OnTriggerEnter(first);
    EXPECT_EQ(counter->busPeopleGoInOver, 0) << "two brush colliders on one piece count it once";
    cleator->OnTriggerEnter(second);
    EXPECT_EQ(counter->busPeopleGoInOver, 1);
}

// Both pieces carry the tag, but only one has an area above it. The loose one goes first, since an
// empty currentMission proves nothing once an area has been set.
TEST_F(ClearerTest, TouchingAPieceTakesItsAreaAndIgnoresALoosePiece) {
    engine::GameObject* area = engine::GameObject::Create("Area").get();
    auto* mission = area->AddComponent<parkgame::ClearMission>();
    engine::GameObject* piece = engine::GameObject::Create("Piece").get();
    piece->setTag("Garbage");
    piece->transform()->SetParent(area->transform());
    auto* collider = piece->AddComponent<engine::BoxCollider>();
    engine::GameObject* loose = engine::GameObject::Create("Loose").get();
    loose->setTag("Garbage");
    auto* looseCollider = loose->AddComponent<engine::BoxCollider>();

    clearer->OnTriggerEnter(looseCollider);
    EXPECT_FALSE(clearer->currentMission);
    clearer->OnTriggerEnter(collider);
    EXPECT_EQ(clearer->currentMission.get(), mission);
}

TEST_F(CleaningTest, BrushSpinsUpWithItsSoundAndParticles) {
    engine::GameObject* brush = engine::GameObject::Create("Brush").get();
    auto* animation = brush->AddComponent<parkgame::SweeperAnimatCtrl>();
    engine::GameObject* left = engine::GameObject::Create("Left").get();
    left->transform()->SetParent(brush->transform());
    auto* system = left->AddComponent<engine::ParticleSystem>();
    animation->rotateL.emplace_back(left->transform());
    // Called once the child and its list entry are there, so that it has something to gather.
    animation->GetParticles();
    ASSERT_EQ(animation->pars.size(), 1u);
    Frames(1);
    EXPECT_FLOAT_EQ(system->emission.rateOverTime, 0);

    animation->isOpen = true;
    // Power climbs by 1 per second, so 30 frames bring it to 0.5.
    Frames(30);
    EXPECT_NEAR(animation->power, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(system->emission.rateOverTime, 4);
    EXPECT_GT(left->transform()->localEulerAngles().z, 0);
    animation->isOpen = false;
    // The particles stop within this frame, whereas the power is only required to have begun
    // falling.
    Frames(1);
    EXPECT_FLOAT_EQ(system->emission.rateOverTime, 0);
    EXPECT_LT(animation->power, 0.5f);
}

// The piece begins at the origin and must end on the line from (10, 0, 0) to (10, 0, 4). Where
// along the line is left open, so z is checked as a range and x exactly.
TEST_F(CleaningTest, SweeperFlicksAPieceOntoItsSegment) {
    engine::GameObject* sweeperObject = engine::GameObject::Create("Sweeper").get();
    auto* sweeper = sweeperObject->AddComponent<parkgame::Sweeper>();
    engine::GameObject* a = engine::GameObject::Create("A").get();
    engine::GameObject* b = engine::GameObject::Create("B").get();
    a->transform()->setPosition({10, 0, 0});
    b->transform()->setPosition({10, 0, 4});
    sweeper->target0 = a->transform();
    sweeper->target1 = b->transform();
    engine::GameObject* piece = engine::GameObject::Create("Piece").get();
    piece->setTag("Garbage");
    sweeper->OnTriggerEnter(piece->AddComponent<engine::BoxCollider>());
    // Just over half a second, by which time the flight has ended.
    Frames(31);
    const Vector3 landed = piece->transform()->position();
    EXPECT_NEAR(landed.x, 10, 1e-4f);
    EXPECT_GE(landed.z, 0);
    EXPECT_LE(landed.z, 4);
}

} // namespace
