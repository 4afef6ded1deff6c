#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// An on-screen toggle that switches a model's mesh renderers on and off; it removes itself on
// graphics devices below shader level 40.
class Wireframe : public engine::Behaviour {
    ENGINE_COMPONENT(Wireframe, engine::Behaviour)
public:
    void Start() override;
    void OnGUI() override;
};

} // namespace parkgame
