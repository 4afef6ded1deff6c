#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A door whose material blinks half red, half green and half yellow, 0.3 s each, for ever.
class ColorDoor : public engine::Behaviour {
    ENGINE_COMPONENT(ColorDoor, engine::Behaviour)
public:
    void Start() override;
};

} // namespace parkgame
