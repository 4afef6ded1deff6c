/*
 * Pins down the scalar helpers of Math at the inputs where they break most easily: ties, NaN,
 * casts out of range, angles that cross 360, time steps of zero and the top of the int range. The
 * tests share no state and call the helpers directly. Longer sets of inputs sit in tables, and the
 * loop over a table prints the value or label of the row that failed.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Math;

namespace {

TEST(MathRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        float rounded;
    };
    // The last rows guard the edges of a tie. 0.49999997f is the float just below 0.5, and adding
    // 0.5 to it in float gives 1, so a floor(x + 0.5) would return 1 instead of 0. 2.5000002f is
    // the float just above 2.5 and must go up to 3.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},        {3.5f, 4},       {-0.5f, -0.0f},
                          {-1.5f, -2}, {-2.5f, -2}, {0.49999997f, 0}, {2.5000002f, 3}, {-3.7f, -4}};
    for (const Case& c : cases) {
        EXPECT_EQ(Math::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Math::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
    // -0.0f == 0.0f holds, so the table can't tell the two zeros apart; the sign bit can.
    EXPECT_TRUE(std::signbit(Math::Round(-0.5f)));
    EXPECT_TRUE(std::isnan(Math::Round(std::nanf(""))));
}

// A plain cast of NaN or of a float outside the int range is undefined in C++, so the conversions
// must handle both: NaN gives 0 and a value too large or too small gives the nearest int limit.
TEST(MathRound, ConversionsToIntTruncateAndSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Math::Truncate(2.9f), 2);
    EXPECT_EQ(Math::Truncate(-2.9f), -2);
    EXPECT_EQ(Math::Truncate(nan), 0);
    EXPECT_EQ(Math::Truncate(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Math::Truncate(-1e20f), std::numeric_limits<int>::min());
    // -2^31 is exact as a float and is a valid int, so this is the last value that fits, not a
    // saturated one.
    EXPECT_EQ(Math::Truncate(-2147483648.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Math::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Math::CeilToInt(Math::Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(Math::RoundToInt(nan), 0);
    EXPECT_EQ(Math::RoundToInt(1e10f), std::numeric_limits<int>::max());
}

TEST(MathAngles, WrapTheShortWayRound) {
    struct Case {
        const char* what;
        float result;
        float expected;
    };
    // LerpAngle moves along the signed short way and doesn't wrap its result: from 350 to 10 the
    // way is +20, and half of it gives 360, not 0. DeltaAngle stays above -180 and may reach +180,
    // so 540 gives 180 and -190 gives 170. MoveTowardsAngle returns the target as given once the
    // step covers the rest: 30 is more than 20, so the answer is 10, not 370. PingPong(-1, 2)
    // repeats over a period of 4, where -1 falls on 3, one short of the turn back to 0.
    const Case cases[] = {
        {"LerpAngle(350, 10, 0.5)", Math::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle(10, 350, 0.25)", Math::LerpAngle(10, 350, 0.25f), 5},
        {"LerpAngle(0, 90, 2) clamps", Math::LerpAngle(0, 90, 2), 90},
        {"DeltaAngle(350, 10)", Math::DeltaAngle(350, 10), 20},
        {"DeltaAngle(10, 350)", Math::DeltaAngle(10, 350), -20},
        {"DeltaAngle(0, 180)", Math::DeltaAngle(0, 180), 180},
        {"DeltaAngle(0, 540)", Math::DeltaAngle(0, 540), 180},
        {"DeltaAngle(0, -190)", Math::DeltaAngle(0, -190), 170},
        {"MoveTowardsAngle(350, 10, 5)", Math::MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle(350, 10, 30)", Math::MoveTowardsAngle(350, 10, 30), 10},
        {"MoveTowardsAngle(10, 350, 5)", Math::MoveTowardsAngle(10, 350, 5), 5},
        {"Repeat(370, 360)", Math::Repeat(370, 360), 10},
        {"Repeat(-10, 360)", Math::Repeat(-10, 360), 350},
        {"Repeat(720, 360)", Math::Repeat(720, 360), 0},
        {"PingPong(3, 2)", Math::PingPong(3, 2), 1},
        {"PingPong(5, 2)", Math::PingPong(5, 2), 1},
        {"PingPong(4, 2)", Math::PingPong(4, 2), 0},
        {"PingPong(-1, 2)", Math::PingPong(-1, 2), 1},
        {"MoveTowards(0, 10, 3)", Math::MoveTowards(0, 10, 3), 3},
        {"MoveTowards(9, 10, 3)", Math::MoveTowards(9, 10, 3), 10},
        {"MoveTowards(0, -10, 3)", Math::MoveTowards(0, -10, 3), -3},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.result, c.expected, 1e-4f) << c.what;
    }
}

TEST(MathInterpolation, ClampsUnlessUnclamped) {
    EXPECT_EQ(Math::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Math::Lerp(0, 10, -1), 0);
    EXPECT_EQ(Math::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_EQ(Math::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Math::InverseLerp(10, 20, 30), 1);
    // Equal ends would divide by zero; the answer is 0 whatever the value.
    EXPECT_EQ(Math::InverseLerp(5, 5, 7), 0);
    EXPECT_EQ(Math::SmoothStep(0, 10, 0.5f), 5);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_NEAR(Math::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Math::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Math::Clamp01(-0.5f), 0);
}

TEST(MathSmoothDamp, StepsLikeACriticallyDampedSpring) {
    float velocity = 0;
    float value = Math::SmoothDamp(0, 10, velocity, 1, Math::Infinity, 0.1f);
    // Both figures rest on a decay factor of 0.818947 for this step: 10 - 12 * 0.818947 = 0.172636
    // and 4 * 0.818947 = 3.275789. The exact exp(-0.2) is 0.818731 and would give about 0.17523,
    // so swapping the approximation for std::exp fails here.
    EXPECT_NEAR(value, 0.172636f, 1e-5f);
    EXPECT_NEAR(velocity, 3.275789f, 1e-5f);

    float current = 0;
    velocity = 0;
    // The end value alone wouldn't show an overshoot that had settled again, so the peak is kept
    // over the 600 frames, which are ten seconds.
    float highest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        current = Math::SmoothDamp(current, 10, velocity, 0.3f, Math::Infinity, 1 / 60.0f);
        highest = std::max(highest, current);
    }
    EXPECT_NEAR(current, 10, 1e-3f);
    EXPECT_LE(highest, 10);
}

TEST(MathSmoothDamp, MaxSpeedLimitsTheStep) {
    float velocity = 0;
    float value = Math::SmoothDamp(0, 1000, velocity, 0.1f, 5, 0.1f);
    // A speed of 5 for 0.1 seconds allows 0.5 units; the rest is slack for rounding.
    EXPECT_LE(value, 0.5f + 1e-4f);
}

// A velocity worked out as distance over time would be 0 / 0 at the target, and the NaN would stay
// in the caller's velocity for later frames. Both value and velocity must come back untouched, at
// the target and away from it.
TEST(MathSmoothDamp, AStepOfNoTimeChangesNothing) {
    float velocity = 0;
    EXPECT_EQ(Math::SmoothDamp(10, 10, velocity, 0.3f, Math::Infinity, 0), 10);
    EXPECT_EQ(velocity, 0);
    velocity = 2;
    EXPECT_EQ(Math::SmoothDamp(3, 10, velocity, 0.3f, Math::Infinity, 0), 3);
    EXPECT_EQ(velocity, 2);
}

TEST(MathApproximately, UsesARelativeToleranceWithATinyFloor) {
    EXPECT_TRUE(Math::Approximately(1, 1 + 1e-7f));
    EXPECT_FALSE(Math::Approximately(1, 1.00001f));
    // The tolerance grows with the operands: a gap of 0.5 passes at a million, while 0.00001 fails
    // at 1. Against 0 nothing is left to scale by, so only the fixed floor decides the next two
    // checks.
    EXPECT_TRUE(Math::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Math::Approximately(0, Math::Epsilon));
    EXPECT_FALSE(Math::Approximately(0, 1e-40f));
    EXPECT_EQ(Math::Sign(0), 1);
    EXPECT_EQ(Math::Sign(-0.1f), -1);
}

TEST(MathPowersOfTwo, Table) {
    struct Case {
        int value;
        int closest;
        int next;
        bool power;
    };
    // Ties go up: 3 lies midway between 2 and 4 and gives 4, and 6 gives 8. Above 1 << 30 the next
    // power is 2^31, which int can't hold, so next returns 0 and closest stays at 1 << 30. Zero
    // and negative input gives 0 and is no power.
    const Case cases[] = {
        {0, 0, 0, false},
        {1, 1, 1, true},
        {3, 4, 4, false},
        {5, 4, 8, false},
        {6, 8, 8, false},
        {1000, 1024, 1024, false},
        {1024, 1024, 1024, true},
        {-8, 0, 0, false},
        {1 << 30, 1 << 30, 1 << 30, true},
        {(1 << 30) + 1, 1 << 30, 0, false},
        {std::numeric_limits<int>::max(), 1 << 30, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Math::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Math::IsPowerOfTwo(c.value), c.power) << c.value;
    }
}

} // namespace
