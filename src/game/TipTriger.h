#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/scene/Template.h"

namespace parkgame {

// A trigger area of level 1 that shows its tip when the player's car drives in.
class TipTriger : public engine::Behaviour {
    ENGINE_COMPONENT(TipTriger, engine::Behaviour)
public:
    std::shared_ptr<engine::Template> tip;

    static void Describe(engine::TypeBuilder<TipTriger>& t);

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace parkgame
