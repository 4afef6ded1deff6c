#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkgame {

// A marker of a road drawn in the scene editor; the markers remove themselves when the scene starts.
// A marker without a follower that touches another takes that one's follower and removes it.
class RoadPoint : public engine::Behaviour {
    ENGINE_COMPONENT(RoadPoint, engine::Behaviour)
public:
    engine::Ref<RoadPoint> next;

    static void Describe(engine::TypeBuilder<RoadPoint>& t) {
        t.field("next", &RoadPoint::next);
        t.op("LoadCar", &RoadPoint::LoadCar);
    }

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void LoadCar() {}
};

} // namespace parkgame
