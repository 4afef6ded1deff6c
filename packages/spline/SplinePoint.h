#pragma once

#include "engine/core/Behaviour.h"
#include "packages/spline/Spline.h"

namespace spline {

// A control point of a spline: an object that can carry components of its own.
class SplinePoint : public engine::Behaviour {
    ENGINE_COMPONENT(SplinePoint, engine::Behaviour)
public:
    Spline* spline() const { return spline_.get(); }
    int index() const { return index_; }
    float distanceAlongSpline() const { return distance_; }
    // None at the ends of an open spline; a closed spline wraps round.
    SplinePoint* next() const;
    SplinePoint* previous() const;

private:
    friend class Spline;
    engine::Ref<Spline> spline_;
    int index_ = -1;
    float distance_ = 0;
};

// A segment of a spline, as data refers to one: its spline and the index of its first point.
struct SplineSegment {
    engine::Ref<Spline> spline;
    int index = 0;

    static void Describe(engine::RecordBuilder<SplineSegment>& t) {
        t.field("spline", &SplineSegment::spline).field("index", &SplineSegment::index);
    }
};

} // namespace spline
