#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace parkgame {

// A bay's marking: tinted once, its texture scrolling along x.
class ParkTextrues : public engine::Behaviour {
    ENGINE_COMPONENT(ParkTextrues, engine::Behaviour)
public:
    engine::Color color = engine::Color::white();
    float speed = 1;
    engine::Vector2 vec{0, 0};

    static void Describe(engine::TypeBuilder<ParkTextrues>& t);

    void Start() override;
    void Update() override;
};

} // namespace parkgame
