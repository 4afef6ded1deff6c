#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace parkgame {

// A button that opens the game's rate page.
class RatemeButton : public engine::Behaviour, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(RatemeButton, engine::Behaviour)
public:
    static void ShowGameRatePage();

    void OnPointerUp(engine::PointerEventData& eventData) override;
};

} // namespace parkgame
