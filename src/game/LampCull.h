#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Projector.h"

namespace parkgame {

// A street lamp's pool of light, lit only while the lamp is in view.
class LampCull : public engine::Behaviour {
    ENGINE_COMPONENT(LampCull, engine::Behaviour)
public:
    engine::Ref<engine::Projector> light;

    static void Describe(engine::TypeBuilder<LampCull>& t);

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void Light(bool on);
};

} // namespace parkgame
