/*
 * Drives currentValue with a tween and lets FreshColor turn each new value into a colour from the
 * gradient.
 */
#include "src/ui/animation/ColorAniamtion.h"

#include "packages/tween/Tweens.h"

namespace parkgame {

void ColorAniamtion::Describe(engine::TypeBuilder<ColorAniamtion>& t) {
    t.field("item", &ColorAniamtion::item)
        .field("startValue", &ColorAniamtion::startValue)
        .field("endValue", &ColorAniamtion::endValue)
        .field("currentValue", &ColorAniamtion::currentValue)
        .field("colorGradient", &ColorAniamtion::colorGradient)
        .op("FreshColor", &ColorAniamtion::FreshColor);
}

void ColorAniamtion::StartTween() {
    UiTweenAnimation::StartTween();
    // Set before the tween is built, because its getter reads currentValue; FreshColor then shows
    // the first colour without waiting for the delay.
    currentValue = startValue;
    FreshColor();
    engine::Ref<ColorAniamtion> self(this);
    Run(tween::To([self] { return self ? self->currentValue : 0.0f; },
                  [self](float value) {
                      self->currentValue = value;
                      self->FreshColor();
                  },
                  endValue, duration)
            .SetTarget(self));
}

// Without an item the value still advances, but nothing is painted.
void ColorAniamtion::FreshColor() {
    if (item) {
        item->color = colorGradient.Evaluate(currentValue);
    }
}

} // namespace parkgame
