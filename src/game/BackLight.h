#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace parkgame {

// A brake or turn light: lights up while the car turns towards its side under throttle, or while the
// hand brake ("Jump") is held, and fades otherwise.
class BackLight : public engine::Behaviour {
    ENGINE_COMPONENT(BackLight, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> sprender;
    bool isRight = false;

    static void Describe(engine::TypeBuilder<BackLight>& t);

    // The brightness the light heads for now: 1 or 0.
    float TargetAlpha() const;
    void Update() override;
};

} // namespace parkgame
