/*
 * Tests which points trails and lines hold. A trail gathers points by itself from its object's
 * movement as frames run, and drops them by age; a line holds just the points it is given, and an
 * index outside them is logged.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

class LineAndTrailTest : public testing_support::EngineFixture {};

TEST_F(LineAndTrailTest, TrailKeepsRecentPointsWhileEmitting) {
    auto object = engine::GameObject::Create("Car");
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    trail->time = 0.26f;
    trail->minVertexDistance = 1;
    // One unit a frame of 1/60 s for 40 frames: a point each frame, kept for 15 frames more.
    for (int frame = 0; frame < 40; ++frame) {
        object->transform()->setPosition({static_cast<float>(frame), 0, 0});
        Frames(1);
    }
    // 0.26 s is 15.6 frames, so after frame 39 the point of frame 24 is 15 frames old and still
    // held, while that of frame 23 is 16 frames old and gone: 24 to 39 makes 16 points.
    EXPECT_EQ(trail->positionCount(), 16);
    EXPECT_EQ(trail->GetPosition(0), engine::Vector3(24, 0, 0));
    EXPECT_EQ(trail->GetPosition(15), engine::Vector3(39, 0, 0));
    // Moving less than the minimum distance adds nothing.
    object->transform()->setPosition({39.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), engine::Vector3(39, 0, 0));
    trail->emitting = false;
    // 40 frames last about 0.67 s, longer than the 0.26 s a point lives.
    Frames(40);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(trail->isVisible());
}

TEST_F(LineAndTrailTest, LinePointsOutsideTheListAreReported) {
    auto* line = engine::GameObject::Create("Rope")->AddComponent<engine::LineRenderer>();
    line->setPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    engine::LogCapture log;
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(-1), engine::Vector3(0, 0, 0));
    // One message comes from the write at 2 and one from the read at -1, which gives the zero
    // vector.
    EXPECT_EQ(log.Count("outside the 2 points"), 2u);
    EXPECT_EQ(line->GetPositions(), (std::vector<engine::Vector3>{{0, 0, 0}, {1, 2, 3}}));
}

} // namespace
