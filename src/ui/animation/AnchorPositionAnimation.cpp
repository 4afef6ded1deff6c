/*
 * Restarts a movement from startValue each time: the base stops its own tween, then the new one
 * goes to Run.
 */
#include "src/ui/animation/AnchorPositionAnimation.h"

#include "packages/tween/Tweens.h"
#include "packages/tween/UiTweens.h"

namespace parkgame {

void AnchorPositionAnimation::Describe(engine::TypeBuilder<AnchorPositionAnimation>& t) {
    t.field("item", &AnchorPositionAnimation::item)
        .field("startValue", &AnchorPositionAnimation::startValue)
        .field("endValue", &AnchorPositionAnimation::endValue);
}

void AnchorPositionAnimation::StartTween() {
    UiTweenAnimation::StartTween();
    if (!item) {
        return;
    }
    tween::Kill(item.get());
    // Placed at once, so the element waits at its start position during any delay.
    item->setAnchoredPosition3D(startValue);
    Run(tween::MoveAnchored3D(item.get(), endValue, duration));
}

} // namespace parkgame
