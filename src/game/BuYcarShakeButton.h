#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// Draws the eye to the way of buying the shown car.
class BuYcarShakeButton : public engine::Behaviour {
    ENGINE_COMPONENT(BuYcarShakeButton, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<BuYcarShakeButton>& t);

    void Shake();
};

} // namespace parkgame
