#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A marker whose material pulses towards half white and back for ever.
class Pai : public engine::Behaviour {
    ENGINE_COMPONENT(Pai, engine::Behaviour)
public:
    // Draws the marker's sphere in the design view; nothing reads it at run time.
    static inline bool show = true;

    void Start() override;
};

} // namespace parkgame
