#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// The help screen: back to the title or on to level selection.
class HelpUI : public engine::Behaviour {
    ENGINE_COMPONENT(HelpUI, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<HelpUI>& t);

    void OnBack();
    void OnLevel();

    void OnEnable() override;
};

} // namespace parkgame
