/*
 * Checks that a gradient blends colour and alpha from two separate key lists, limits the keys it
 * accepts and reads both from JSON. Most tests start from RedToBlue or compare with it, and
 * ExpectColor compares the four channels within a small tolerance. Keys that cannot be used are
 * reported, while the gradient keeps usable ones or its former keys.
 */
#include "engine/core/Gradient.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "tests/engine/core/FieldReading.h"

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;

namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The colour keys are given out of order on purpose. Sorted, red sits at 0.25 and blue at 0.75,
// while alpha rises from 0 at time 0 to 1 at 0.5.
Gradient RedToBlue() {
    Gradient gradient;
    gradient.SetKeys({{Color::blue(), 0.75f}, {Color::red(), 0.25f}}, {{0, 0}, {1, 0.5f}});
    return gradient;
}

TEST(GradientEvaluate, ANewGradientIsOpaqueWhite) {
    ExpectColor(Gradient().Evaluate(0.3f), Color::white());
}

TEST(GradientEvaluate, BlendsColourAndAlphaApart) {
    Gradient gradient = RedToBlue();
    ExpectColor(gradient.Evaluate(0), {1, 0, 0, 0});
    ExpectColor(gradient.Evaluate(0.25f), {1, 0, 0, 0.5f});
    ExpectColor(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 1});
    // (0.625 - 0.25) / 0.5 = 0.75 of the way to blue, with alpha already past its last key and
    // held at 1.
    ExpectColor(gradient.Evaluate(0.625f), {0.25f, 0, 0.75f, 1});
    ExpectColor(gradient.Evaluate(2), {0, 0, 1, 1});
    ExpectColor(gradient.Evaluate(-1), {1, 0, 0, 0});
}

// Fixed takes the first key at or after the time. At 0.1 that is the alpha key at 0.5, so alpha is
// already 1, and past the last key its value holds.
TEST(GradientEvaluate, FixedHoldsTheNextKey) {
    Gradient gradient = RedToBlue();
    gradient.mode = GradientMode::Fixed;
    ExpectColor(gradient.Evaluate(0), {1, 0, 0, 0});
    ExpectColor(gradient.Evaluate(0.1f), {1, 0, 0, 1});
    ExpectColor(gradient.Evaluate(0.25f), {1, 0, 0, 1});
    ExpectColor(gradient.Evaluate(0.3f), {0, 0, 1, 1});
    ExpectColor(gradient.Evaluate(0.9f), {0, 0, 1, 1});
}

TEST(GradientKeys, TakesAtMostEightAndNeverNone) {
    engine::LogCapture log;
    Gradient gradient;
    std::vector<GradientAlphaKey> alphas;
    for (int i = 0; i < 10; ++i) {
        // Alpha comes first and time second, so the times fall from 1 to 0.1.
        alphas.push_back({i / 10.0f, 1 - i / 10.0f});
    }
    gradient.setAlphaKeys(alphas);
    ASSERT_EQ(gradient.alphaKeys().size(), 8u);
    // The first eight as given are kept, with times 1 down to 0.3, and sorted afterwards. Sorting
    // before the cut would have put 0.1 in front.
    EXPECT_EQ(gradient.alphaKeys().front().time, 0.3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "10 alpha keys"));

    gradient.setColorKeys({});
    EXPECT_EQ(gradient.colorKeys().size(), 2u);
    gradient.setColorKeys({{Color::red(), -2}});
    EXPECT_EQ(gradient.colorKeys().front().time, 0);
    // One error for the ten alpha keys and one for the empty colour list; moving the time -2 to 0
    // is not reported.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(GradientData, ReadsKeysAndMode) {
    engine::testing::RecordingReadContext context;
    Gradient gradient;
    // A colour key is red, green, blue and time; an alpha key is alpha and time.
    engine::testing::ReadJson(gradient, R"({"colorKeys": [[1, 0, 0, 0.25], [0, 0, 1, 0.75]],
        "alphaKeys": [[0, 0], [1, 0.5]], "mode": "Fixed"})",
                              context);
    EXPECT_TRUE(context.errors.empty());
    Gradient expected = RedToBlue();
    expected.mode = GradientMode::Fixed;
    EXPECT_EQ(gradient, expected);
}

TEST(GradientData, ReportsBadShapesAndKeepsTheRest) {
    engine::testing::RecordingReadContext context;
    Gradient gradient;
    engine::testing::ReadJson(gradient, R"({"colorKeys": [[1, 0, 0], [0, 1, 0, 0.5]], "alphaKeys": [],
        "mode": "Smooth", "colourKeys": []})",
                              context);
    ASSERT_EQ(gradient.colorKeys().size(), 1u);
    EXPECT_EQ(gradient.colorKeys()[0].color, Color::green());
    EXPECT_EQ(gradient.alphaKeys(), Gradient().alphaKeys());
    EXPECT_EQ(gradient.mode, GradientMode::Blend);
    // A key without a time, an empty alpha list, an unknown mode and a misspelt field name give
    // one error each.
    ASSERT_EQ(context.errors.size(), 4u);
    EXPECT_EQ(context.errors[0].rfind("colorKeys/[0]/", 0), 0u) << context.errors[0];
    EXPECT_EQ(context.errors[1].rfind("alphaKeys/", 0), 0u) << context.errors[1];

    engine::testing::ReadJson(gradient, "\"red\"", context);
    EXPECT_EQ(context.errors.size(), 5u);
}

} // namespace
