#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace parkgame {

// A slow pulse of a watch-ad button's scale, and a press that enlarges it.
class WatchAdGetRewardButtonEffect : public engine::Behaviour,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler {
    ENGINE_COMPONENT(WatchAdGetRewardButtonEffect, engine::Behaviour)
public:
    bool clickEffect = true;
    bool IsAnimate = true;
    // The pulse factor runs between 1 and 1 + animteValue.
    float animteValue = 0.1f;
    // Extra scale while pressed, as a share of the pulse factor.
    float clickvalue = 0.1f;
    float nowValue = 1;
    int nowDir = 1;
    int clickDir = 0;

    static void Describe(engine::TypeBuilder<WatchAdGetRewardButtonEffect>& t);

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

} // namespace parkgame
