#pragma once

#include "engine/core/Behaviour.h"
#include "packages/spline/Spline.h"

namespace parkgame {

// The car demo's AI box: its kinematic body travels round a spline at a steady speed, looping, and
// pushes what is in its way.
class DemoSplineFollower : public engine::Behaviour {
    ENGINE_COMPONENT(DemoSplineFollower, engine::Behaviour)
public:
    engine::Ref<spline::Spline> path;
    float speed = 5;

    static void Describe(engine::TypeBuilder<DemoSplineFollower>& t) {
        t.field("path", &DemoSplineFollower::path).field("speed", &DemoSplineFollower::speed);
    }

    void FixedUpdate() override;

private:
    float distance_ = 0;
};

} // namespace parkgame
