#pragma once

#include "engine/core/Behaviour.h"
#include "src/game/Helicopter.h"

namespace parkgame {

// A helicopter's rotor, spinning about its own z axis by the helicopter's power.
class Airscrew : public engine::Behaviour {
    ENGINE_COMPONENT(Airscrew, engine::Behaviour)
public:
    // Degrees per second at full power.
    float maxSpeed = 2000;
    engine::Ref<Helicopter> helicopter;
    float nowSpeed = 0;

    static void Describe(engine::TypeBuilder<Airscrew>& t);

    void Start() override;
    void Update() override;
};

} // namespace parkgame
