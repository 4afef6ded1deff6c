#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A movement test: every physics step moves its object along its own forward axis.
class MoveCube : public engine::Behaviour {
    ENGINE_COMPONENT(MoveCube, engine::Behaviour)
public:
    float speed = 0.1f;

    static void Describe(engine::TypeBuilder<MoveCube>& t) { t.field("speed", &MoveCube::speed); }

    void FixedUpdate() override;
};

} // namespace parkgame
