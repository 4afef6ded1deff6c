#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// A trigger beside the brush that flicks the pieces it touches aside, onto a random point between
// its two targets.
class Sweeper : public engine::Behaviour {
    ENGINE_COMPONENT(Sweeper, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target0;
    engine::Ref<engine::Transform> target1;

    static void Describe(engine::TypeBuilder<Sweeper>& t);

    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace parkgame
