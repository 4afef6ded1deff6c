#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace spline {

class SplinePoint;

enum class SplineShape { Linear = 0, Smooth = 1 };

// What moving past an end of an open spline does.
enum class SplineEnd { Clamp = 0, Loop = 1 };

// A curve through control points: the child objects of the spline's object that carry a
// SplinePoint, in sibling order. Positions along it are given as a distance from the first point
// or as a curve parameter from 0 to 1, the fraction of the length. Arc-length tables make both
// cheap; they are rebuilt by Refresh, and every frame while automatic refresh is on and a point moved.
class Spline : public engine::Behaviour {
    ENGINE_COMPONENT(Spline, engine::Behaviour)
public:
    bool closed = false;
    SplineShape shape = SplineShape::Smooth;
    // Samples per segment in the arc-length table.
    int sections = 20;
    bool autoRefresh = true;
    bool autoRefreshLength = true;
    bool autoRefreshOrientation = true;

    static void Describe(engine::TypeBuilder<Spline>& t);

    bool initialized() const { return initialized_; }
    float length() const { return length_; }
    const std::vector<engine::Ref<SplinePoint>>& points() const { return points_; }
    int pointsCount() const { return static_cast<int>(points_.size()); }
    // The last control point whose object is active, or none.
    SplinePoint* lastVisiblePoint() const;

    float DistanceAt(float parameter) const;
    float ParameterAt(float distance) const;
    // The fast form interpolates the sampled points; the exact form evaluates the curve.
    engine::Vector3 PositionAtDistance(float distance, bool exact = false) const;
    engine::Vector3 PositionAt(float parameter, bool exact = false) const;
    engine::Vector3 TangentAtDistance(float distance) const;
    // Looks along the curve with the world's up as up.
    engine::Quaternion OrientationAt(float parameter) const;
    // The parameter `length` further along (backwards when negative), clamped at the ends of an open
    // spline or looping round; a closed spline always loops.
    float MoveParameter(float parameter, float length, SplineEnd end) const;

    // Rebuilds the control point list and every table now.
    void Refresh();
    // Automatic refresh, each frame a control point has moved: the point positions (the whole), then
    // the arc-length table and the orientations, each under its own switch.
    void Awake() override;
    void Update() override;

private:
    struct Sample {
        float distance;
        engine::Vector3 position;
        engine::Vector3 tangent;
    };

    void CollectPoints();
    void RebuildLengths();
    void RebuildTangents();
    engine::Vector3 PointPosition(int index) const;
    engine::Vector3 Evaluate(int segment, float local) const;
    int SegmentCount() const;
    float WrapDistance(float distance) const;
    // Index of the sample at or before a distance.
    std::size_t SampleIndex(float distance) const;
    bool PointsMoved() const;

    std::vector<engine::Ref<SplinePoint>> points_;
    std::vector<engine::Vector3> controlPositions_;
    std::vector<Sample> samples_;
    float length_ = 0;
    bool initialized_ = false;
};

} // namespace spline
