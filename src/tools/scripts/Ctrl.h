#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace parkgame {

// A movement test: starts its object's body moving along x at 10 m/s.
class Ctrl : public engine::Behaviour {
    ENGINE_COMPONENT(Ctrl, engine::Behaviour)
public:
    engine::Vector3 speed{0, 0, 0};
    engine::Vector3 target{0, 0, 0};

    static void Describe(engine::TypeBuilder<Ctrl>& t) {
        t.field("speed", &Ctrl::speed).field("target", &Ctrl::target);
    }

    // Without a rigid body on the object it reports that and does nothing.
    void Start() override;
};

} // namespace parkgame
