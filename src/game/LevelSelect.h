#pragma once

#include "engine/core/Behaviour.h"
#include "src/game/LevelListMaker.h"
#include "src/ui/SelectType1.h"

namespace parkgame {

// Level selection: one icon per level record in pages of a grid, opened on the player's current level.
class LevelSelect : public engine::Behaviour {
    ENGINE_COMPONENT(LevelSelect, engine::Behaviour)
public:
    engine::Ref<LevelListMaker> maker;
    engine::Ref<SelectType1> pageSelect;

    static void Describe(engine::TypeBuilder<LevelSelect>& t);

    void Back();

    void Start() override;
};

} // namespace parkgame
