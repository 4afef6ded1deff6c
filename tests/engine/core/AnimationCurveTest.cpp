/*
 * Checks curve evaluation, the making of common curves, key editing and reading from JSON.
 * Evaluation picks a wrap mode for times outside the keys and uses Hermite interpolation between
 * neighbouring keys, which relies on the keys being sorted with one key per time. The editing and
 * reading tests cover how that rule is kept when keys arrive unordered, repeated or unusable.
 */
#include "engine/core/AnimationCurve.h"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "tests/engine/core/FieldReading.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

TEST(AnimationCurveEvaluate, GivesKeyValuesAtKeysAndHermiteBetween) {
    // The keys are given in reverse, so index 0 holding time 0 shows that construction sorts them.
    // Keyframe takes time, value, in tangent and out tangent.
    AnimationCurve curve{Keyframe(2, 1, -1, 0), Keyframe(0, 0, 0, 2)};
    ASSERT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.Evaluate(0), 0);
    EXPECT_EQ(curve.Evaluate(2), 1);
    // s = 0.25 over a span of 2: h10 * 2 * 2 + h01 * 1 + h11 * -1 * 2.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.140625f * 4 + 0.15625f + 0.09375f, 1e-6f);
    // The sum is 1.25, above both key values: the tangents can carry the curve beyond its keys.
    EXPECT_NEAR(curve.Evaluate(1), 0.125f * 4 + 0.5f + 0.125f * 2, 1e-6f);
}

TEST(AnimationCurveEvaluate, EmptySingleAndHeldKeys) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    AnimationCurve single{Keyframe(1, 7)};
    // With a single key the span to loop over has no length, so its value is returned for each
    // time instead of wrapping.
    single.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(single.Evaluate(-3), 7);
    EXPECT_EQ(single.Evaluate(5), 7);
    // An infinite tangent turns the segment into a step: the left value holds right up to the next
    // key's time.
    AnimationCurve held{Keyframe(0, 1, 0, engine::Math::Infinity), Keyframe(1, 3)};
    EXPECT_EQ(held.Evaluate(0.99f), 1);
    EXPECT_EQ(held.Evaluate(1), 3);
}

TEST(AnimationCurveEvaluate, NonFiniteTimesGiveAnEndValue) {
    AnimationCurve curve = AnimationCurve::Linear(0, 1, 1, 2);
    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::PingPong;
    // Not a number gives the first key's value and an infinity the value at its own end, whatever
    // the wrap mode, since no remainder can be taken of either.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 1);
    EXPECT_EQ(curve.Evaluate(engine::Math::Infinity), 2);
    EXPECT_EQ(curve.Evaluate(-engine::Math::Infinity), 1);
}

TEST(AnimationCurveEvaluate, WrapsOutsideTheKeys) {
    struct Case {
        WrapMode pre;
        WrapMode post;
        float time;
        float expected;
    };
    // The line runs from (0, 0) to (1, 1), so each expected value is the wrapped time itself.
    // Looping at 3 gives the start, 0, not the end; ping-pong at 1.25 runs back to 0.75. The last
    // two rows show that each mode acts on its own side only: at -0.5 the loop set for later times
    // would have given 0.5.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -1, 0},
        {WrapMode::Clamp, WrapMode::Clamp, 2.5f, 1},
        {WrapMode::Loop, WrapMode::Loop, 1.25f, 0.25f},
        {WrapMode::Loop, WrapMode::Loop, -0.25f, 0.75f},
        {WrapMode::Loop, WrapMode::Loop, 3, 0},
        {WrapMode::PingPong, WrapMode::PingPong, 1.25f, 0.75f},
        {WrapMode::PingPong, WrapMode::PingPong, 2.25f, 0.25f},
        {WrapMode::PingPong, WrapMode::PingPong, -0.25f, 0.25f},
        {WrapMode::Clamp, WrapMode::Loop, -0.5f, 0},
        {WrapMode::Loop, WrapMode::Clamp, 1.5f, 1},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
}

TEST(AnimationCurveMaking, LinearEaseInOutAndConstant) {
    EXPECT_NEAR(AnimationCurve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(AnimationCurve::Linear(3, 20, 1, 10).Evaluate(1.5f), 12.5f, 1e-5f);
    // Two equal times would make a span of zero, so only one key is kept.
    EXPECT_EQ(AnimationCurve::Linear(1, 10, 1, 20).length(), 1);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
    EXPECT_NEAR(ease.Evaluate(0.5f), 5, 1e-5f);
    // Flat tangents at both ends leave only the 3s^2 - 2s^3 term: 0.15625 * 10 = 1.5625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(AnimationCurve::Constant(0, 2, 4).Evaluate(1.3f), 4);
}

TEST(AnimationCurveKeys, StaySortedWithOneKeyPerTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe(1, 1)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0, 5)), 0);
    // -1 means the time was taken; the existing key stays as it was.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 9)), -1);
    EXPECT_EQ(curve.keys()[1].value, 1);

    EXPECT_EQ(curve.AddKey(0.5f, 2), 1);
    // -4 is the slope from (0, 5) to (1, 1), and also the mean of the slopes on either side, -6
    // and -2.
    EXPECT_EQ(curve.keys()[1].inTangent, -4);
    EXPECT_EQ(curve.keys()[1].outTangent, -4);

    // MoveKey returns the index after sorting: the first key moves to time 2 and becomes the last
    // of three.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 5)), 2);
    EXPECT_EQ(curve.keys()[2], Keyframe(2, 5));
    // The time 0.5 is taken, so the moved key keeps its time of 1.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(0.5f, 8)), 1);
    EXPECT_EQ(curve.keys()[1], Keyframe(1, 8));

    engine::LogCapture log;
    EXPECT_EQ(curve.MoveKey(3, Keyframe(4, 4)), -1);
    curve.RemoveKey(-1);
    EXPECT_EQ(log.lines().size(), 2u);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurveKeys, SettingKeysDropsUnusableOnesWithAnError) {
    engine::LogCapture log;
    AnimationCurve curve{Keyframe(1, 1), Keyframe(std::nanf(""), 3), Keyframe(0, 0), Keyframe(1, 2)};
    ASSERT_EQ(curve.length(), 2);
    // Of two keys at time 1 the one listed first wins.
    EXPECT_EQ(curve.keys()[1], Keyframe(1, 1));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(curve.AddKey(Keyframe(engine::Math::Infinity, 1)), -1);
}

TEST(AnimationCurveData, ReadsKeysAndWrapModes) {
    engine::testing::RecordingReadContext context;
    AnimationCurve curve;
    // JSON has no number for infinity, so it is written as a string. A key holds either time and
    // value or those two with both tangents.
    engine::testing::ReadJson(curve, R"({"keys": [[1, 2, 0.5, "Infinity"], [0, 1]],
        "preWrapMode": "PingPong", "postWrapMode": "Loop"})",
                              context);
    EXPECT_TRUE(context.errors.empty());
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0], Keyframe(0, 1));
    EXPECT_EQ(curve.keys()[1], Keyframe(1, 2, 0.5f, engine::Math::Infinity));
    EXPECT_EQ(curve.preWrapMode, WrapMode::PingPong);
    EXPECT_EQ(curve.postWrapMode, WrapMode::Loop);
}

TEST(AnimationCurveData, ReportsBadShapesAndKeepsTheRest) {
    engine::testing::RecordingReadContext context;
    AnimationCurve curve;
    engine::testing::ReadJson(curve, R"({"keys": [[0, 1], [1, 2, 3], "x", [2, "a"], [0, 9], ["Infinity", 1], [3, 4]],
        "postWrapMode": "Bounce", "speed": 2})",
                              context);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0], Keyframe(0, 1));
    EXPECT_EQ(curve.keys()[1], Keyframe(3, 4));
    EXPECT_EQ(curve.postWrapMode, WrapMode::Clamp);
    // Five keys are refused: three numbers, a string, a value that is text, a repeated time and an
    // infinite time. The unknown wrap mode and the unknown field make seven.
    ASSERT_EQ(context.errors.size(), 7u);
    EXPECT_EQ(context.errors[0].rfind("keys/[1]/", 0), 0u) << context.errors[0];
    EXPECT_EQ(context.errors[5].rfind("postWrapMode/", 0), 0u) << context.errors[5];

    AnimationCurve untouched = AnimationCurve::Linear(0, 0, 1, 1);
    engine::testing::ReadJson(untouched, "[1, 2]", context);
    EXPECT_EQ(untouched, AnimationCurve::Linear(0, 0, 1, 1));
    // The context is reused, so this is the seven from before plus one for an array where an
    // object belongs.
    EXPECT_EQ(context.errors.size(), 8u);
}

} // namespace
