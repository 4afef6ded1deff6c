/*
 * Tweens currentLength and has FreshText cut tipInfo to that length on each step.
 */
#include "src/ui/animation/TextAnimation.h"

#include <algorithm>
#include <cmath>

#include "packages/tween/Tweens.h"

namespace parkgame {

void TextAnimation::Describe(engine::TypeBuilder<TextAnimation>& t) {
    t.field("item", &TextAnimation::item)
        .field("startValue", &TextAnimation::startValue)
        .field("endValue", &TextAnimation::endValue)
        .field("tipInfo", &TextAnimation::tipInfo)
        .field("currentLength", &TextAnimation::currentLength)
        .op("FreshText", &TextAnimation::FreshText);
}

void TextAnimation::StartTween() {
    UiTweenAnimation::StartTween();
    // The tween's getter reads currentLength, so it must hold startValue before the tween is made.
    currentLength = startValue;
    FreshText();
    engine::Ref<TextAnimation> self(this);
    Run(tween::To([self] { return self ? self->currentLength : 0.0f; },
                  [self](float value) {
                      self->currentLength = value;
                      self->FreshText();
                  },
                  endValue, duration)
            .SetTarget(self));
}

// Lengths are counts, not fractions: an endValue of 1 shows one element of the string.
void TextAnimation::FreshText() {
    if (!item) {
        return;
    }
    const double wanted = std::trunc(static_cast<double>(currentLength));
    // Truncation turns 3.9 into 3. NaN becomes 0 and the clamp keeps the rest within the string,
    // since casting a negative or huge value to size_t would be undefined.
    const double shown = std::clamp(std::isnan(wanted) ? 0.0 : wanted, 0.0, static_cast<double>(tipInfo.size()));
    item->setText(tipInfo.substr(0, static_cast<std::size_t>(shown)));
}

} // namespace parkgame
