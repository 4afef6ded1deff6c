/*
 * Checks how rigid bodies fall, rest, take forces and torques, push when kinematic, place their
 * centre of mass and refuse values that are not numbers. Each test builds boxes and bodies with
 * the fixture's helpers, runs a number of frames and compares positions and velocities with values
 * worked out from a step of 0.02 s.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsFixture;
using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallsAndComesToRestOnTheGround) {
    Ground();
    engine::GameObject* box = Box("Crate", {0, 3, 0});
    engine::Rigidbody* body = Body(box, 2);

    Frames(10);
    // Ten steps are 0.2 s, in which a free fall covers about 0.2 m, so 0.1 leaves room.
    EXPECT_LT(box->transform()->position().y, 3 - 0.1f);
    EXPECT_LT(body->velocity().y, 0);

    Frames(300);
    // The box is 1 high, so its centre rests 0.5 above the ground.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-3f);
    const engine::Vector3 angles = box->transform()->eulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(angles[i], 0);
        EXPECT_LT(angles[i], 360);
    }
}

// One step of a push on a 2 kg body without gravity, by mode: forces and accelerations act over
// the step, impulses and velocity changes at once; forces and impulses are divided by the mass.
TEST_F(BodyTest, ForceModes) {
    struct Case {
        engine::ForceMode mode;
        float expected;
    };
    // The expected speeds are 0.1, 0.2, 5 and 10.
    const Case cases[] = {{engine::ForceMode::Force, 10 * 0.02f / 2},
                          {engine::ForceMode::Acceleration, 10 * 0.02f},
                          {engine::ForceMode::Impulse, 10.0f / 2},
                          {engine::ForceMode::VelocityChange, 10}};
    for (const Case& each : cases) {
        engine::Rigidbody* body = Body(Box("Puck", {0, 10, 0}), 2);
        body->setUseGravity(false);
        body->AddForce({10, 0, 0}, each.mode);
        Frames(1);
        EXPECT_NEAR(body->velocity().x, each.expected, 1e-4f) << engine::EnumToString(each.mode);
        // The next case puts its puck in the same place, so this one must be gone at once or the
        // two would overlap.
        engine::Object::DestroyImmediate(body->gameObject());
    }
}

TEST_F(BodyTest, TorqueTurnsAboutTheCentreAndDragSlows) {
    engine::Rigidbody* body = Body(Box("Spinner", {0, 10, 0}), 1);
    body->setUseGravity(false);
    // Without this, drag could take some of the 5 away before it is read.
    body->setAngularDrag(0);
    body->AddTorque({0, 5, 0}, engine::ForceMode::VelocityChange);
    Frames(1);
    EXPECT_NEAR(body->angularVelocity().y, 5, 1e-4f);
    EXPECT_NEAR(glm::length(body->transform()->position() - engine::Vector3(0, 10, 0)), 0, 1e-4f);

    body->setDrag(1);
    body->setVelocity({4, 0, 0});
    Frames(1);
    // Drag divides the speed by 1 + drag * step: 4 / 1.02 is about 3.92.
    EXPECT_NEAR(body->velocity().x, 4 / (1 + 0.02f), 1e-4f);
}

TEST_F(BodyTest, KinematicBodyKeepsItsPlaceAndPushesWhenMoved) {
    Ground();
    engine::GameObject* pusher = Box("Pusher", {-2, 0.5f, 0});
    engine::Rigidbody* kinematic = Body(pusher, 1);
    kinematic->setIsKinematic(true);
    engine::Rigidbody* crate = Body(Box("Crate", {0, 0.5f, 0}), 1);
    Frames(20);
    EXPECT_EQ(pusher->transform()->position(), engine::Vector3(-2, 0.5f, 0));

    for (int i = 1; i <= 50; ++i) {
        // Fifty moves of 0.04 carry the pusher from -2 to 0.
        kinematic->MovePosition({-2 + 0.04f * static_cast<float>(i), 0.5f, 0});
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0, 1e-4f);
    // The pusher's face ends at 0.5 and the crate is 0.5 from centre to side, so the crate must be
    // near 1 or beyond.
    EXPECT_GT(crate->transform()->position().x, 0.9f);
}

TEST_F(BodyTest, CentreOfMassFollowsTheCollidersUntilSet) {
    engine::GameObject* car = engine::GameObject::Create("Car").get();
    engine::Rigidbody* body = Body(car, 1);
    car->AddComponent<engine::BoxCollider>()->setCenter({0, 1, 0});
    // No frame has run since the collider was added, so the centre is up to date as soon as it is
    // read.
    EXPECT_NEAR(body->centerOfMass().y, 1, 1e-5f);

    body->setCenterOfMass({0, 0.2f, 0});
    EXPECT_FALSE(body->automaticCenterOfMass());
    EXPECT_NEAR(body->worldCenterOfMass().y, 0.2f, 1e-5f);
    body->ResetCenterOfMass();
    EXPECT_NEAR(body->centerOfMass().y, 1, 1e-5f);
}

TEST_F(BodyTest, ValuesThatAreNoNumbersAreRefused) {
    Ground();
    engine::GameObject* box = Box("Crate", {0, 0.5f, 0});
    engine::Rigidbody* body = Body(box, 1);
    Frames(5);
    engine::LogCapture log;
    const float nan = std::nanf("");
    body->setVelocity({nan, 0, 0});
    body->AddForce({0, nan, 0});
    box->transform()->setPosition({nan, 1, 0});
    Frames(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused a velocity that is not a number for Crate"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused a force"));
    // The bad position stays on the transform for five frames but is reported once.
    EXPECT_EQ(log.Count("is not a number; the physics scene keeps it where it was"), 1u);
    EXPECT_TRUE(std::isfinite(body->velocity().x));

    // A proper position is taken up again: the fall of 2.5 m needs about 0.7 s, and 60 steps give
    // 1.2 s.
    box->transform()->setPosition({0, 3, 0});
    Frames(60);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

} // namespace
