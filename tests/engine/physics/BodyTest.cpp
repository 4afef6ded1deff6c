#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsFixture;
using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallsAndComesToRestOnTheGround) {
    Ground();
    engine::GameObject* box = Box("Crate", {0, 3, 0});
    engine::Rigidbody* body = Body(box, 2);

    Frames(10);
    EXPECT_LT(box->transform()->position().y, 3 - 0.1f);
    EXPECT_LT(body->velocity().y, 0);

    Frames(300);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-3f);
    const engine::Vector3 angles = box->transform()->eulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(angles[i], 0);
        EXPECT_LT(angles[i], 360);
    }
}

} // namespace
