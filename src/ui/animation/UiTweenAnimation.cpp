/*
 * A derived StartTween first calls the base, which kills the remembered tween, then builds its own
 * and passes it to Run.
 */
#include "src/ui/animation/UiTweenAnimation.h"

namespace parkgame {

void UiTweenAnimation::Describe(engine::TypeBuilder<UiTweenAnimation>& t) {
    t.field("delay", &UiTweenAnimation::delay)
        .field("duration", &UiTweenAnimation::duration)
        .field("easeType", &UiTweenAnimation::easeType)
        .field("loopCount", &UiTweenAnimation::loopCount)
        .field("loopType", &UiTweenAnimation::loopType)
        .op("StartTween", &UiTweenAnimation::StartTween)
        .op("EndTween", &UiTweenAnimation::EndTween);
}

void UiTweenAnimation::EndTween() {
    running_.Kill();
}

void UiTweenAnimation::Run(tween::Tween started) {
    // Only the latest tween is remembered, so EndTween must come before Run or the earlier one is
    // out of its reach.
    running_ = started;
    running_.SetLoops(loopCount, loopType).SetEase(easeType).SetDelay(delay).SetUpdate(true);
}

} // namespace parkgame
