/*
 * Restarts a scale tween from startValue and hands it to Run for the shared settings.
 */
#include "src/ui/animation/ScaleAnimation.h"

#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"

namespace parkgame {

void ScaleAnimation::Describe(engine::TypeBuilder<ScaleAnimation>& t) {
    t.field("item", &ScaleAnimation::item)
        .field("startValue", &ScaleAnimation::startValue)
        .field("endValue", &ScaleAnimation::endValue);
}

void ScaleAnimation::StartTween() {
    UiTweenAnimation::StartTween();
    if (!item) {
        return;
    }
    tween::Kill(item.get());
    // Applied before the tween is made, so a restart doesn't begin from a half-finished scale.
    item->setLocalScale(startValue);
    Run(tween::Scale(item.get(), endValue, duration));
}

} // namespace parkgame
