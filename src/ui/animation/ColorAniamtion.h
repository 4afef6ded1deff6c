#pragma once

#include "engine/core/Gradient.h"
#include "engine/ui/Graphic.h"
#include "src/ui/animation/UiTweenAnimation.h"

namespace parkgame {

// Colours a graphic from a gradient, at a position tweened from the start value to the end value.
class ColorAniamtion : public UiTweenAnimation {
    ENGINE_COMPONENT(ColorAniamtion, UiTweenAnimation)
public:
    engine::Ref<engine::Graphic> item;
    float startValue = 0;
    float endValue = 1;
    float currentValue = 0;
    engine::Gradient colorGradient;

    static void Describe(engine::TypeBuilder<ColorAniamtion>& t);

    void StartTween() override;
    void FreshColor();
};

} // namespace parkgame
