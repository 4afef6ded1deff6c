/*
 * Checks the vector helpers on small inputs whose results can be worked out by hand, in two and
 * three dimensions. Most tests pair an ordinary case with one that has no direction or no length,
 * where a careless division would give NaN. The smooth-damp test alone carries state from call to
 * call, through the velocity it passes in.
 */
#include "engine/core/Vectors.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using engine::Vectors;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(VectorsAngle, InDegreesAndZeroForAZeroVector) {
    EXPECT_NEAR(Vectors::Angle(Vectors::right(), Vectors::up()), 90, 1e-4f);
    EXPECT_NEAR(Vectors::Angle(Vector3(1, 1, 0), Vector3(-2, -2, 0)), 180, 1e-3f);
    // Rounding can lift the cosine of parallel vectors just above 1, where acos gives NaN, so the
    // exact 0 matters here.
    EXPECT_EQ(Vectors::Angle(Vector3(1, 1, 1), Vector3(2, 2, 2)), 0);
    // A zero vector has no direction; the angle is defined as 0 instead of the NaN that dividing
    // by its length would give.
    EXPECT_EQ(Vectors::Angle(Vectors::zero(), Vectors::up()), 0);
    EXPECT_EQ(Vectors::Angle(Vector2(0, 0), Vector2(1, 0)), 0);
    EXPECT_NEAR(Vectors::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(Vector2(0, 1), Vector2(1, 0)), -90, 1e-4f);
    // The third argument is the axis that fixes the sign: seen about up, forward to right is
    // positive and forward to left negative.
    EXPECT_NEAR(Vectors::SignedAngle(Vectors::forward(), Vectors::right(), Vectors::up()), 90, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(Vectors::forward(), Vectors::left(), Vectors::up()), -90, 1e-4f);
}

TEST(VectorsMoveTowards, StepsWithoutOvershooting) {
    ExpectNear(Vectors::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    ExpectNear(Vectors::MoveTowards(Vector3(9, 0, 0), Vector3(10, 0, 0), 3), Vector3(10, 0, 0));
    // The distance is zero, so there is no direction to step along; the point must come back as it
    // was.
    ExpectNear(Vectors::MoveTowards(Vector3(1, 2, 3), Vector3(1, 2, 3), 3), Vector3(1, 2, 3));
    // The way from the origin to (3, 4) is 5 long, so a step of 2.5 covers half of it.
    Vector2 moved = Vectors::MoveTowards(Vector2(0, 0), Vector2(3, 4), 2.5f);
    EXPECT_NEAR(moved.x, 1.5f, 1e-5f);
    EXPECT_NEAR(moved.y, 2, 1e-5f);
}

TEST(VectorsLength, ClampNormalizeAndDistance) {
    ExpectNear(Vectors::ClampMagnitude(Vector3(3, 4, 0), 1), Vector3(0.6f, 0.8f, 0));
    // Only longer vectors are cut: this one has length 0.5 and isn't stretched to 1.
    ExpectNear(Vectors::ClampMagnitude(Vector3(0.3f, 0.4f, 0), 1), Vector3(0.3f, 0.4f, 0));
    ExpectNear(Vectors::Normalize(Vector3(0, 0, 5)), Vector3(0, 0, 1));
    // Too short to give a reliable direction, so the result is zero and not a unit vector.
    ExpectNear(Vectors::Normalize(Vector3(1e-6f, 0, 0)), Vectors::zero());
    EXPECT_EQ(Vectors::Normalize(Vector2(0, 1e-6f)), Vector2(0, 0));
    EXPECT_EQ(Vectors::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5);
}

TEST(VectorsProjection, ProjectReflectAndScale) {
    // The axis needn't have unit length: the dot product 8 over the squared length 4 gives 2,
    // times (0, 2, 0).
    ExpectNear(Vectors::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    ExpectNear(Vectors::Project(Vector3(3, 4, 5), Vectors::zero()), Vectors::zero());
    ExpectNear(Vectors::ProjectOnPlane(Vector3(3, 4, 5), Vectors::up()), Vector3(3, 0, 5));
    ExpectNear(Vectors::Reflect(Vector3(1, -1, 0), Vectors::up()), Vector3(1, 1, 0));
    ExpectNear(Vectors::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    ExpectNear(Vectors::Lerp(Vectors::zero(), Vectors::one(), 2), Vectors::one());
    ExpectNear(Vectors::LerpUnclamped(Vectors::zero(), Vectors::one(), 2), Vector3(2, 2, 2));
}

// The limit applies to the squared distance. An offset of 5e-6 gives 2.5e-11 and passes; 2e-5
// gives 4e-10 and fails. In the last check each component differs by just 1e-5, but the squares
// add up to 2e-10, which a test per component could miss.
TEST(VectorsEqual, WithinTheSquaredDistanceOfOneInTenBillion) {
    EXPECT_TRUE(Vectors::Equal(Vector3(1, 2, 3), Vector3(1 + 5e-6f, 2, 3)));
    EXPECT_FALSE(Vectors::Equal(Vector3(1, 2, 3), Vector3(1 + 2e-5f, 2, 3)));
    EXPECT_TRUE(Vectors::Equal(Vector2(1, 2), Vector2(1, 2 - 5e-6f)));
    EXPECT_FALSE(Vectors::Equal(Vector2(0, 0), Vector2(1e-5f, 1e-5f)));
}

TEST(VectorsSmoothDamp, ReachesTheTargetAndStaysFiniteWithoutTime) {
    Vector3 current(0, 0, 0);
    Vector3 velocity(0, 0, 0);
    const Vector3 target(10, -5, 2);
    for (int frame = 0; frame < 600; ++frame) {
        current = Vectors::SmoothDamp(current, target, velocity, 0.3f, engine::Math::Infinity, 1 / 60.0f);
    }
    ExpectNear(current, target);

    // The velocity is both input and output, so what is left from the loop must be cleared before
    // the next case.
    velocity = Vectors::zero();
    ExpectNear(Vectors::SmoothDamp(target, target, velocity, 0.3f, engine::Math::Infinity, 0), target);
    EXPECT_FALSE(std::isnan(velocity.x));

    velocity = Vectors::zero();
    Vector3 step = Vectors::SmoothDamp(Vectors::zero(), Vector3(1000, 0, 0), velocity, 0.1f, 5, 0.1f);
    // The speed limit holds for the length of the step, 5 * 0.1 = 0.5, however far off the target
    // is.
    EXPECT_LE(glm::length(step), 0.5f + 1e-4f);
}

} // namespace
