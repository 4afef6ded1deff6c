/*
 * Checks the ease curves as plain functions, with no engine or tween running. A table drives one
 * loop that samples a curve at its start, middle and end, and the other tests pin the numbers
 * behind the enum and show how the optional shape parameters bend a curve.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EnumNames.h"
#include "packages/tween/Ease.h"

namespace {

using tween::Ease;

struct EaseCase {
    Ease ease;
    // Expected value at 0.5. The in and out forms of a family mirror each other, so their middles
    // add up to 1: InQuad 0.25 and OutQuad 0.75.
    float atHalf;
};

// Every ease starts at 0 and ends at 1; the middle tells the families apart.
TEST(EaseTest, EveryEaseAtStartMiddleAndEnd) {
    // Unset has a row too and behaves like OutQuad, giving 0.75 halfway.
    const std::vector<EaseCase> cases = {
        {Ease::Unset, 0.75f},          {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},
        {Ease::OutSine, 0.70710678f},  {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},
        {Ease::OutCirc, 0.86602540f},  {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},
        {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},  {Ease::Flash, 0.5f},
        {Ease::InFlash, 0.25f},        {Ease::OutFlash, 0.75f},    {Ease::InOutFlash, 0.5f},
    };
    // An ease added to the enum without a row here makes the sizes differ and stops the test.
    ASSERT_EQ(cases.size(), engine::EnumGetNames<Ease>().size());
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.ease));
        EXPECT_NEAR(tween::EaseValue(c.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(tween::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(tween::EaseValue(c.ease, 1), 1, 1e-6f);
    }
}

// The values are pinned because inserting an ease in the middle would shift those after it. The
// last one is 35, so 36 and -1 are the nearest numbers outside the range.
TEST(EaseTest, NumbersFollowTheUsualOrder) {
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::InOutSine), 4);
    EXPECT_EQ(static_cast<int>(Ease::OutExpo), 18);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
    EXPECT_FALSE(tween::IsKnownEase(static_cast<Ease>(36)));
    EXPECT_FALSE(tween::IsKnownEase(static_cast<Ease>(-1)));
}

TEST(EaseTest, ShapeParametersChangeTheCurve) {
    // No overshoot turns the back ease into a plain cubic.
    EXPECT_NEAR(tween::EaseValue(Ease::InBack, 0.5f, {0, 0}), 0.125f, 1e-6f);
    // One flash is a straight run to the end; three reach it at a fifth of the way.
    EXPECT_NEAR(tween::EaseValue(Ease::Flash, 0.3f, {1, 0}), 0.3f, 1e-6f);
    EXPECT_NEAR(tween::EaseValue(Ease::Flash, 0.2f, {3, 0}), 1, 1e-6f);
    // The second fifth of the way undoes the first, bringing the curve back to 0.
    EXPECT_NEAR(tween::EaseValue(Ease::Flash, 0.4f, {3, 0}), 0, 1e-6f);
    // A larger elastic amplitude swings further.
    EXPECT_GT(tween::EaseValue(Ease::OutElastic, 0.1f, {2, 0.3f}), tween::EaseValue(Ease::OutElastic, 0.1f));
}

} // namespace
