#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace engine {

// A light as state: nothing is lit headlessly, but its colour, intensity and switch are kept for
// the game and its tweens.
class Light : public Behaviour {
    ENGINE_COMPONENT(Light, Behaviour)
public:
    static void Describe(TypeBuilder<Light>& t);

    Color color = Color::white();
    float intensity = 1;
};

} // namespace engine
