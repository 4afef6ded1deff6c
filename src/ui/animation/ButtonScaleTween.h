#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "packages/tween/Ease.h"

namespace parkgame {

// Enlarges a button while it is pressed, and brings it back when the pointer lifts or leaves.
class ButtonScaleTween : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
    ENGINE_COMPONENT(ButtonScaleTween, engine::Behaviour)
public:
    engine::Vector3 scaleTarget{1.1f, 1.1f, 1.1f};
    float tweenTime = 0.3f;
    tween::Ease ease = tween::Ease::OutExpo;
    engine::Vector3 oldScale{1, 1, 1};

    static void Describe(engine::TypeBuilder<ButtonScaleTween>& t);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    void ScaleTo(engine::Vector3 scale);
};

} // namespace parkgame
