#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "packages/spline/Spline.h"
#include "packages/spline/SplinePoint.h"

namespace parkgame {

// On the last control point of a road: the roads it goes on to.
class TrafficPointInfo : public engine::Behaviour {
    ENGINE_COMPONENT(TrafficPointInfo, engine::Behaviour)
public:
    std::vector<spline::SplineSegment> nextSegments;

    static void Describe(engine::TypeBuilder<TrafficPointInfo>& t) {
        t.field("nextSegments", &TrafficPointInfo::nextSegments);
    }

    // One of the next roads at random; none when the road goes nowhere.
    spline::Spline* GetNextPath() const;
};

} // namespace parkgame
