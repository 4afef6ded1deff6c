#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A light that runs through red, green and blue, 0.5 s each, back and forth for ever.
class LightChange : public engine::Behaviour {
    ENGINE_COMPONENT(LightChange, engine::Behaviour)
public:
    void Start() override;
};

} // namespace parkgame
