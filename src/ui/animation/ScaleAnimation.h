#pragma once

#include "engine/ui/RectTransform.h"

#include "src/ui/animation/UiTweenAnimation.h"

namespace parkgame {

// Tweens the local scale of an element from the start value to the end value.
class ScaleAnimation : public UiTweenAnimation {
    ENGINE_COMPONENT(ScaleAnimation, UiTweenAnimation)
public:
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;

    static void Describe(engine::TypeBuilder<ScaleAnimation>& t);

    void StartTween() override;
};

} // namespace parkgame
