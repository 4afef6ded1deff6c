#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"

namespace parkgame {

// The car demo's probe: casts a ray along its forward every so often and reports when what it meets
// changes.
class DemoProbe : public engine::Behaviour {
    ENGINE_COMPONENT(DemoProbe, engine::Behaviour)
public:
    float interval = 0.25f;
    float distance = 20;
    engine::LayerMask mask = -1;

    static void Describe(engine::TypeBuilder<DemoProbe>& t) {
        t.field("interval", &DemoProbe::interval)
            .field("distance", &DemoProbe::distance)
            .field("mask", &DemoProbe::mask);
    }

    void Update() override;

private:
    float sinceCast_ = 0;
    std::string seen_;
};

} // namespace parkgame
