#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace parkgame {

// A label that follows the player's coins, checked every half second of game time.
class Coins : public engine::Behaviour {
    ENGINE_COMPONENT(Coins, engine::Behaviour)
public:
    engine::Ref<engine::Text> text;

    static void Describe(engine::TypeBuilder<Coins>& t);

    void FreashCoins();

    void Start() override;
};

} // namespace parkgame
