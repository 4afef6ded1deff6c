#pragma once

#include "engine/ui/RectTransform.h"

#include "src/ui/animation/UiTweenAnimation.h"

namespace parkgame {

// Tweens the anchored position of an element, with depth from the start value to the end value.
class AnchorPositionAnimation : public UiTweenAnimation {
    ENGINE_COMPONENT(AnchorPositionAnimation, UiTweenAnimation)
public:
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;

    static void Describe(engine::TypeBuilder<AnchorPositionAnimation>& t);

    void StartTween() override;
};

} // namespace parkgame
