/*
 * Moves a character controller against walls, steps, a ceiling and a trigger, and checks where it
 * stops, what it reports touching and whether it counts as grounded. A move takes effect at once,
 * so most tests read the position without running a frame. Walking steps carry a small downward
 * part, which keeps the controller on the ground.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::Vector3;

// A controller 2 high and 0.5 round standing on the ground at the origin.
class CharacterControllerTest : public physics_test::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Ground();
        engine::GameObject* walker = engine::GameObject::Create("Walker").get();
        // The position is the controller's middle, so a height of 1 puts its feet on the ground.
        walker->transform()->setPosition({0, 1, 0});
        controller = walker->AddComponent<CharacterController>();
    }
    // Moves by the same step n times, as a walking character does frame by frame.
    CollisionFlags Walk(Vector3 step, int times) {
        CollisionFlags all = CollisionFlags::None;
        for (int i = 0; i < times; ++i) {
            // Flags are gathered over all steps, so a touch in any one of them shows in the
            // result.
            all = all | controller->Move(step);
        }
        return all;
    }
    Vector3 Position() const { return controller->transform()->position(); }

    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Box("Wall", {0, 1.5f, 2}, {10, 3, 1});

    const CollisionFlags met = Walk({0.1f, -0.05f, 0.1f}, 30);

    EXPECT_TRUE(Any(met & CollisionFlags::Sides));
    // The wall's near face is at 1.5 and the radius is 0.5, so z stops at 1 while x goes the full
    // 30 * 0.1 = 3.
    EXPECT_NEAR(Position().z, 1, 0.01f);
    EXPECT_NEAR(Position().x, 3, 0.05f);
    EXPECT_NEAR(Position().y, 1, 0.01f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, StandsOnAStepAndStopsAtAHigherOne) {
    Box("Step", {0, 0.1f, 2}, {4, 0.2f, 2});
    Box("Ledge", {0, 0.25f, 6}, {4, 0.5f, 2});

    Walk({0, -0.1f, 0.05f}, 50);

    // The step is 0.2 high, which lifts the middle from 1 to 1.2.
    EXPECT_NEAR(Position().y, 1.2f, 0.01f);
    EXPECT_GT(Position().z, 2.2f);
    EXPECT_TRUE(controller->isGrounded());

    // Off the far side of the step and up to the ledge, which is higher than a step.
    Walk({0, -0.1f, 0.05f}, 60);
    // The ledge starts at 5, less the radius of 0.5. Unhindered, the walk would reach about 5.5.
    EXPECT_NEAR(Position().z, 4.5f, 0.01f);
    EXPECT_NEAR(Position().y, 1, 0.01f);
}

TEST_F(CharacterControllerTest, GroundedOnlyAfterAMoveThatMetTheGround) {
    controller->Move({0, -0.1f, 0});
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Position().y, 1, 0.01f);
    controller->Move({0, 0.5f, 0});
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(Position().y, 1.5f, 1e-4f);
    Box("Ceiling", {0, 3.2f, 0}, {4, 0.4f, 4});
    // The ceiling's underside is at 3 and the head at 2.5, so only half of this move is possible.
    EXPECT_EQ(controller->Move({0, 1, 0}), CollisionFlags::Above);
    EXPECT_NEAR(Position().y, 2, 0.01f);
}

TEST_F(CharacterControllerTest, WalksThroughTriggers) {
    engine::GameObject* door = Box("Door", {0, 1, 3}, {2, 2, 1});
    door->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    auto* doorCalls = door->AddComponent<physics_test::ContactRecorder>();
    for (int i = 0; i < 50; ++i) {
        controller->Move({0, -0.05f, 0.1f});
        // Trigger calls come from the physics frames, so one runs after each move.
        Frames(1);
    }
    EXPECT_EQ(doorCalls->calls, (std::vector<std::string>{"TriggerEnter Walker", "TriggerExit Walker"}));
    EXPECT_NEAR(Position().z, 5, 1e-3f);
}

} // namespace
