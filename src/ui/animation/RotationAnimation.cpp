/*
 * Restarts a rotation from startValue, with rotateMode passed to the tween and the shared settings
 * added by Run.
 */
#include "src/ui/animation/RotationAnimation.h"

#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"

namespace parkgame {

void RotationAnimation::Describe(engine::TypeBuilder<RotationAnimation>& t) {
    t.field("item", &RotationAnimation::item)
        .field("startValue", &RotationAnimation::startValue)
        .field("endValue", &RotationAnimation::endValue)
        .field("rotateMode", &RotationAnimation::rotateMode);
}

void RotationAnimation::StartTween() {
    UiTweenAnimation::StartTween();
    // The base has already stopped the earlier tween here, so a missing item leaves nothing
    // running from this component.
    if (!item) {
        return;
    }
    tween::Kill(item.get());
    item->setLocalEulerAngles(startValue);
    Run(tween::RotateLocal(item.get(), endValue, duration, rotateMode));
}

} // namespace parkgame
