#pragma once

#include "engine/ui/RectTransform.h"
#include "packages/tween/RotateMode.h"
#include "src/ui/animation/UiTweenAnimation.h"

namespace parkgame {

// Tweens the local Euler angles of an element from the start value to the end value.
class RotationAnimation : public UiTweenAnimation {
    ENGINE_COMPONENT(RotationAnimation, UiTweenAnimation)
public:
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;
    tween::RotateMode rotateMode = tween::RotateMode::Fast;

    static void Describe(engine::TypeBuilder<RotationAnimation>& t);

    void StartTween() override;
};

} // namespace parkgame
