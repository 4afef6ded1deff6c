/*
 * Checks the spline's measures along its length: converting between parameter and distance, moving
 * by a length, neighbours of points, refreshing after a point moves, and paths with too few
 * points. Make builds a path object with a child object for each point, and the tests then query
 * it. The parameter runs from 0 to 1 over the whole path, and most expected values are worked out
 * from straight segments of known length. Curved paths are checked with looser bounds.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "packages/spline/Spline.h"
#include "packages/spline/SplinePoint.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using spline::Spline;
using spline::SplineEnd;
using spline::SplinePoint;

class SplineTest : public testing_support::EngineFixture {
protected:
    // The object stays inactive while settings and points are added, so that the spline first
    // wakes with all of them in place. Activating it earlier would let it start from an incomplete
    // path.
    Spline* Make(const std::vector<Vector3>& points, bool closed, spline::SplineShape shape) {
        auto object = engine::GameObject::Create("Path");
        object->SetActive(false);
        auto* path = object->AddComponent<Spline>();
        path->closed = closed;
        path->shape = shape;
        for (const Vector3& position : points) {
            auto point = engine::GameObject::Create("Point");
            // False keeps the child's local values as they are, and the position set next is
            // relative to the path object.
            point->transform()->SetParent(object->transform(), false);
            point->transform()->setLocalPosition(position);
            point->AddComponent<SplinePoint>();
        }
        object->SetActive(true);
        return path;
    }
};

TEST_F(SplineTest, StraightPathDistancesAndMoves) {
    Spline* path = Make({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, false, spline::SplineShape::Linear);
    ASSERT_TRUE(path->initialized());
    EXPECT_NEAR(path->length(), 30, 1e-4);
    struct Case {
        float parameter;
        float length;
        SplineEnd end;
        float expected;
    };
    // On this path of 30, a move changes the parameter by length / 30. From 0.9 a move of 6 gives
    // 0.9 + 0.2 = 1.1, which loops to 0.1; from 0.1 a move of -6 gives -0.1, which loops to 0.9.
    // With Clamp, results beyond the ends stop at 0 or 1.
    const Case cases[] = {
        {0.0f, 15, SplineEnd::Clamp, 0.5f},   {0.5f, 30, SplineEnd::Clamp, 1.0f}, {0.5f, -30, SplineEnd::Clamp, 0.0f},
        {0.5f, 30, SplineEnd::Loop, 0.5f},    {0.9f, 6, SplineEnd::Loop, 0.1f},   {0.1f, -6, SplineEnd::Loop, 0.9f},
        {1.0f, 0.3f, SplineEnd::Loop, 0.01f},
    };
    for (const Case& each : cases) {
        EXPECT_NEAR(path->MoveParameter(each.parameter, each.length, each.end), each.expected, 1e-4)
            << each.parameter << " by " << each.length;
    }
    // Distance to parameter and back must return the same distance, at both ends as well as in
    // between. The positions are asked for in the sampled and in the exact form.
    for (float distance : {0.0f, 7.5f, 22.0f, 30.0f}) {
        EXPECT_NEAR(path->DistanceAt(path->ParameterAt(distance)), distance, 1e-4);
        EXPECT_NEAR(path->PositionAtDistance(distance).x, distance, 1e-4);
        EXPECT_NEAR(path->PositionAtDistance(distance, true).x, distance, 1e-4);
    }
    EXPECT_NEAR(path->points()[2]->distanceAlongSpline(), 20, 1e-4);
    // The path runs along +x, a quarter turn from the +z a rotation of zero faces.
    EXPECT_NEAR(engine::Rotation::EulerAngles(path->OrientationAt(0.5f)).y, 90, 1e-3);
}

TEST_F(SplineTest, NeighboursEndOnAnOpenSplineAndWrapOnAClosedOne) {
    Spline* open = Make({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false, spline::SplineShape::Smooth);
    EXPECT_EQ(open->points()[0]->previous(), nullptr);
    EXPECT_EQ(open->points()[2]->next(), nullptr);
    EXPECT_EQ(open->points()[1]->next(), open->points()[2].get());
    EXPECT_EQ(open->points()[1]->spline(), open);

    Spline* loop = Make({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, spline::SplineShape::Linear);
    EXPECT_EQ(loop->points()[3]->next(), loop->points()[0].get());
    EXPECT_EQ(loop->points()[0]->previous(), loop->points()[3].get());
    // Four sides of 10: the side from the last point back to the first counts as well.
    EXPECT_NEAR(loop->length(), 40, 1e-4);
    // 8 of 40 is 0.2, so 0.9 becomes 1.1 and wraps to 0.1 although Clamp was asked for.
    EXPECT_NEAR(loop->MoveParameter(0.9f, 8, SplineEnd::Clamp), 0.1f, 1e-4) << "a closed spline always loops";
}

TEST_F(SplineTest, SmoothCurvePassesThroughItsPointsAndExactIsOnTheCurve) {
    Spline* path = Make({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false, spline::SplineShape::Smooth);
    for (const auto& point : path->points()) {
        Vector3 at = path->PositionAtDistance(point->distanceAlongSpline());
        EXPECT_NEAR(glm::length(at - point->transform()->position()), 0, 1e-3);
    }
    // The two straight legs make 20, and the bound of 19 leaves room for a length measured by
    // sampling.
    EXPECT_GT(path->length(), 10 + 10 * 0.9f);
    float middle = path->length() / 2;
    float gap = glm::length(path->PositionAtDistance(middle) - path->PositionAtDistance(middle, true));
    EXPECT_LT(gap, 0.1f) << "the sampled and the exact form agree closely";
}

TEST_F(SplineTest, LastVisiblePointAndAutomaticRefresh) {
    Spline* path = Make({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, spline::SplineShape::Linear);
    // Hiding a point changes which one is the last visible, but the point still shapes the path:
    // moving it below sets the length to 40.
    path->points()[2]->gameObject()->SetActive(false);
    EXPECT_EQ(path->lastVisiblePoint(), path->points()[1].get());

    path->points()[2]->transform()->setPosition({40, 0, 0});
    path->autoRefresh = false;
    Frames(1);
    EXPECT_NEAR(path->length(), 20, 1e-4) << "switched off, the tables stay as they were";
    path->autoRefresh = true;
    Frames(1);
    EXPECT_NEAR(path->length(), 40, 1e-4);
    path->points()[2]->transform()->setPosition({30, 0, 0});
    // Only the length is switched off here; the general refresh stays on, yet the old 40 must
    // remain.
    path->autoRefreshLength = false;
    Frames(1);
    EXPECT_NEAR(path->length(), 40, 1e-4) << "the length has its own switch";
    // An explicit call updates the length even while its automatic refresh is off.
    path->Refresh();
    EXPECT_NEAR(path->length(), 30, 1e-4);
}

TEST_F(SplineTest, TooFewPointsGiveAnEmptySpline) {
    // With one point there is no length to divide by, so distance queries give 0, while a position
    // query still gives the point itself.
    Spline* single = Make({{3, 0, 0}}, false, spline::SplineShape::Smooth);
    EXPECT_EQ(single->length(), 0);
    EXPECT_EQ(single->ParameterAt(5), 0);
    EXPECT_EQ(single->MoveParameter(0.5f, 3, SplineEnd::Loop), 0);
    EXPECT_NEAR(single->PositionAt(0.5f).x, 3, 1e-5);
}

} // namespace
