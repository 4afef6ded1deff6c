/*
 * Switches the icon between its two objects each frame and plays the attention animation at
 * intervals. Update starts a play and sets isPlaying; EndPlayAnimation, reached by callback or by
 * coroutine, clears it, restarts the timer and shows the tween.
 */
#include "src/promo/MoreGameAnimation.h"

#include "engine/time/Time.h"
#include "src/promo/PromotDetailFillItem.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/ui/UITween.h"

namespace parkgame {

void MoreGameAnimation::Describe(engine::TypeBuilder<MoreGameAnimation>& t) {
    t.field("hasObject", &MoreGameAnimation::hasObject)
        .field("noObject", &MoreGameAnimation::noObject)
        .field("timeDuration", &MoreGameAnimation::timeDuration)
        .field("yoAnimation", &MoreGameAnimation::yoAnimation)
        .field("uitweenname", &MoreGameAnimation::uitweenname);
}

void MoreGameAnimation::Update() {
    PromotMoreGamesList* panel = PromotMoreGamesList::Instance();
    const bool ready = panel != nullptr && panel->readyToShow();
    PromotDetailFillItem::SetActive(hasObject.get(), ready);
    PromotDetailFillItem::SetActive(noObject.get(), !ready);
    if (!hasObject || !hasObject->activeSelf()) {
        return;
    }
    // Runs only while hasObject is active. Awake starts it at timeDuration, so the first play need
    // not wait a full interval.
    timer += engine::Time::unscaledDeltaTime();
    if (isPlaying || timer <= timeDuration || !yoAnimation) {
        return;
    }
    isPlaying = true;
    if (yoAnimation->loop == 0) {
        // The callback may run after the icon is gone, so it holds a Ref and tests it first.
        engine::Ref<MoreGameAnimation> self(this);
        yoAnimation->PlayOnce(
            [self] {
                if (self) {
                    self->EndPlayAnimation();
                }
            },
            true);
        return;
    }
    // With a non-zero loop no end callback is used; a fixed half second of real time ends the play
    // instead.
    yoAnimation->PlayOnce(nullptr, true);
    StartCoroutine(EndPlayAnimationLater(0.5f));
}

engine::Coroutine MoreGameAnimation::EndPlayAnimationLater(float seconds) {
    // A task of this icon: it ends with the icon instead of calling into a destroyed one.
    co_await engine::WaitForSecondsRealtime(seconds);
    EndPlayAnimation();
}

void MoreGameAnimation::EndPlayAnimation() {
    isPlaying = false;
    // Reset here, so the interval counts from the end of a play and not from its start.
    timer = 0;
    UITween::ShowTween(uitweenname);
}

} // namespace parkgame
