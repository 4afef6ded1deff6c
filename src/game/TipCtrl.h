#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// Two alternating hints ("Tip1", "Tip2") on a screen, swapped every 4 s of game time.
class TipCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(TipCtrl, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<TipCtrl>& t);

    void Start() override;
    void ShowTip1();
    void ShowTip2();
};

} // namespace parkgame
