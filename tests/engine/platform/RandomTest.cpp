/*
 * Exercises the engine's random source through its seeded static interface: integer and float
 * ranges, repeatable sequences, and points and rotations. The generator is state shared by all
 * these tests, so each one seeds it before drawing and none depends on what ran earlier. Range
 * tests compare the draws with known sets or bounds, and sequence tests compare two runs of the
 * same helper.
 */
#include "engine/platform/Random.h"

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Engine.h"

namespace {

using engine::Random;

// An empty or reversed range is expected to give its minimum: {5, 5} and {5, 3} both yield 5.
struct IntRange {
    int min;
    int maxExclusive;
    std::set<int> expected; // every value the draws must reach, and nothing else
};

TEST(Random, IntRangeExcludesItsMaximum) {
    const std::vector<IntRange> cases = {
        {0, 1, {0}}, {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 5, {5}}, {5, 3, {5}},
    };
    Random::InitState(7);
    for (const IntRange& range : cases) {
        SCOPED_TRACE(std::to_string(range.min) + ".." + std::to_string(range.maxExclusive));
        std::set<int> seen;
        // A thousand draws over at most three values make it practically certain that each value
        // turns up.
        for (int i = 0; i < 1000; ++i) {
            seen.insert(Random::Range(range.min, range.maxExclusive));
        }
        EXPECT_EQ(seen, range.expected);
    }
}

TEST(Random, IntRangeSpanningEveryIntStaysInside) {
    Random::InitState(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span from INT_MIN to INT_MAX is 4294967295, which does not fit an int, so a plain
        // int subtraction would overflow here.
        int value = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// These seeds were found by search: the first draw after each is the smallest or the largest.
constexpr int seedDrawingZero = 5618432;
constexpr int seedDrawingOne = 3747935;

struct FloatRange {
    int seed;
    float min;
    float max;
    float expected;
};

TEST(Random, FloatRangeReachesBothEnds) {
    const std::vector<FloatRange> cases = {
        {seedDrawingZero, 0.1f, 0.7f, 0.1f}, {seedDrawingOne, 0.1f, 0.7f, 0.7f}, {seedDrawingZero, -3.0f, 5.5f, -3.0f},
        {seedDrawingOne, -3.0f, 5.5f, 5.5f}, {seedDrawingOne, 2.0f, 2.0f, 2.0f},
    };
    for (const FloatRange& range : cases) {
        SCOPED_TRACE(std::to_string(range.min) + ".." + std::to_string(range.max));
        Random::InitState(range.seed);
        // Exact equality is intended: a draw at either end must give the bound itself, not a
        // neighbour left by rounding.
        EXPECT_EQ(Random::Range(range.min, range.max), range.expected);
    }
    Random::InitState(seedDrawingOne);
    EXPECT_EQ(Random::value(), 1.0f);
}

TEST(Random, FloatRangeStaysInside) {
    Random::InitState(5);
    for (int i = 0; i < 10000; ++i) {
        float value = Random::Range(0.1f, 0.7f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.7f);
    }
}

// Alternates float and int draws, so that both overloads must advance the sequence repeatably.
// Integers below 1000 convert to float exactly.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(Random::Range(0.0f, 100.0f));
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    }
    return draws;
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws();
    Random::InitState(42);
    EXPECT_EQ(Draws(), first);
    Random::InitState(43);
    EXPECT_NE(Draws(), first);
}

TEST(Random, EngineResetStartsTheDefaultSequence) {
    Random::InitState(Random::defaultSeed);
    const std::vector<float> expected = Draws();
    // Another seed comes first, so that the match below can come from the reset alone.
    Random::InitState(99);
    engine::Engine::Reset();
    EXPECT_EQ(Draws(), expected);
}

TEST(Random, PointsAndRotationsHaveTheirShape) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(Random::rotation()), 1.0f, 1e-5f);
    }
}

} // namespace
