/*
 * Samples punch and shake effects on an object's scale once a frame and compares the recorded
 * scales. Both effects must leave the scale exactly where it was, since repeated effects would
 * otherwise let it drift.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "packages/tween/ScaleShakes.h"
#include "tests/packages/tween/TweenFixture.h"

namespace {

using tween_testing::TweenFixture;
using ScaleShakeTest = TweenFixture;

// The scales seen at every frame of a one-second effect on an object of scale 2.
std::vector<engine::Vector3> Watch(const std::function<tween::Tween(engine::Transform*)>& start) {
    auto object = engine::GameObject::Create("Item");
    engine::Transform* t = object->transform();
    t->setLocalScale(engine::Vector3(2));
    // The returned handle can be dropped; the tween runs without it.
    start(t);
    std::vector<engine::Vector3> seen;
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Frame();
        seen.push_back(t->localScale());
    }
    return seen;
}

TEST_F(ScaleShakeTest, PunchSwingsOutAndBackAndEndsWhereItBegan) {
    // Four swings: out, back past the start by half, out again smaller, and home.
    std::vector<engine::Vector3> seen = Watch([](engine::Transform* t) {
        return tween::PunchScale(t, {1, 1, 0}, 1, 4, 0.5f);
    });
    // The offsets from 2 are 1, -0.375, 0.5 and 0. Strength fades by a quarter a swing, and the
    // swing back takes half of its 0.75. The z axis has no strength and stays at 2.
    const std::vector<engine::Vector3> expected = {{3, 3, 2}, {1.625f, 1.625f, 2}, {2.5f, 2.5f, 2}, {2, 2, 2}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ScaleShakeTest, ShakeStaysWithinItsStrengthRepeatsWithTheSeedAndEndsWhereItBegan) {
    auto shake = [](engine::Transform* t) { return tween::ShakeScale(t, 1, {0.5f, 0.5f, 0}, 8, 90); };
    engine::Random::InitState(3);
    std::vector<engine::Vector3> first = Watch(shake);
    // Seeding again before the second run makes it draw the same random numbers.
    engine::Random::InitState(3);
    std::vector<engine::Vector3> second = Watch(shake);
    EXPECT_EQ(first, second);
    for (const engine::Vector3& scale : first) {
        EXPECT_LE(std::abs(scale.x - 2), 0.5f);
        EXPECT_LE(std::abs(scale.y - 2), 0.5f);
        EXPECT_EQ(scale.z, 2);
    }
    // Rules out a shake that does nothing, which would pass the limits above.
    EXPECT_NE(first[0], engine::Vector3(2));
    EXPECT_EQ(first[3], engine::Vector3(2));
}

} // namespace
