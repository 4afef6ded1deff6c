/*
 * Turns a list of tween groups into a staggered sequence. Showing first jumps the groups to their
 * show start and then starts them an interval apart; hiding runs a second list, by default the
 * first one reversed. Starts that are due at once run directly and later ones become delayed
 * calls. The variants that take a delay just record a countdown, which Update runs down.
 */
#include "src/ui/widget/UITweenList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"

namespace parkgame::Orvane::Widget {

namespace {

// The pointer type selects the overload taking a vector of instances among the several of that
// name.
constexpr UITweenList::TweenEventMethod kShow = &UITween::ShowTween;
constexpr UITweenList::TweenEventMethod kHide = &UITween::HideTween;
constexpr UITweenList::TweenStateMethod kJumpToShowStart = &UITween::SetTweenShow;
constexpr UITweenList::TweenStateMethod kJumpToTarget = &UITween::SetTweenTarget;

} // namespace

void UITweenList::Describe(engine::TypeBuilder<UITweenList>& t) {
    t.field("isAutoPlay", &UITweenList::isAutoPlay)
        .field("ignoreInactiveItemDelay", &UITweenList::ignoreInactiveItemDelay)
        .field("ignoreTimeScale", &UITweenList::ignoreTimeScale)
        .field("showInterval", &UITweenList::showInterval)
        .field("hideInterval", &UITweenList::hideInterval)
        .field("hideElemntWithReverOrder", &UITweenList::hideElemntWithReverOrder)
        .field("elementList", &UITweenList::elementList)
        .field("elementHideList", &UITweenList::elementHideList)
        .op("StartShowTweens", &UITweenList::StartShowTweens)
        .op("StartHideTweens", &UITweenList::StartHideTweens)
        .op("SetTweensInitShow", &UITweenList::SetTweensInitShow)
        .op("SetTweenInitHide", &UITweenList::SetTweenInitHide);
}

bool UITweenList::TweenElement::CheckIfActiveItems() const {
    return std::any_of(items.begin(), items.end(), [](const engine::Ref<UITween>& item) {
        return item && item->gameObject()->activeSelf() && item->gameObject()->activeInHierarchy();
    });
}

void UITweenList::Start() {
    if (isAutoPlay) {
        ShowTweens();
    }
}

void UITweenList::Update() {
    if (!delayToShow && !delayToHide) {
        return;
    }
    // Unscaled time is used here whatever ignoreTimeScale says. With a delay of 0.5 and frames of
    // 0.2 the remainder goes 0.3, 0.1, -0.1, so the third frame fires.
    delayLeft -= engine::Time::unscaledDeltaTime();
    if (delayLeft > 0) {
        return;
    }
    delayLeft = -1;
    bool show = delayToShow;
    delayToShow = false;
    delayToHide = false;
    show ? ShowTweens() : HideTweens();
}

float UITweenList::ShowTweens() {
    // Groups still waiting for their turn must already stand at their show start, or they would
    // keep their old values until their delay ends.
    SetTweenState(kJumpToShowStart, elementList);
    return StartTweens(kShow, elementList, showInterval, ignoreInactiveItemDelay, ignoreTimeScale);
}

float UITweenList::HideTweens() {
    CheckElementHideList();
    return StartTweens(kHide, elementHideList, hideInterval, ignoreInactiveItemDelay, ignoreTimeScale);
}

void UITweenList::ShowTweens(float delay) {
    // Show and hide share one countdown, so a new request replaces a pending one.
    delayLeft = delay;
    delayToShow = true;
    delayToHide = false;
}

void UITweenList::HideTweens(float delay) {
    delayLeft = delay;
    delayToHide = true;
    delayToShow = false;
}

void UITweenList::SetTweensInitShow() {
    SetTweenState(kJumpToShowStart, elementList);
}

void UITweenList::SetTweenInitHide() {
    CheckElementHideList();
    SetTweenState(kJumpToTarget, elementHideList);
}

void UITweenList::CheckElementHideList() {
    // With the reverse order on, hand-made changes to elementHideList are overwritten here; with
    // it off, that list is used as authored.
    if (hideElemntWithReverOrder) {
        elementHideList.assign(elementList.rbegin(), elementList.rend());
    }
}

float UITweenList::StartTweens(TweenEventMethod method, const std::vector<TweenElement>& elements, float interval,
                               bool ignoreInactiveItemDelay, bool ignoreTimeScale) {
    float step = std::max(interval, 0.0f);
    int started = 0;
    float delays = 0;
    for (const TweenElement& element : elements) {
        // A skipped group is not started and adds neither its delayTime nor an interval. An empty
        // group counts as inactive.
        if (ignoreInactiveItemDelay && !element.CheckIfActiveItems()) {
            continue;
        }
        // Group delays accumulate. With an interval of 0.3 and delays of 0, 0.5 and 0, the groups
        // start at 0, 0.8 and 1.1, and the method returns 1.4.
        delays += element.delayTime;
        StartTweens(method, element.items, step * static_cast<float>(started) + delays, ignoreTimeScale);
        ++started;
    }
    return step * static_cast<float>(started) + delays;
}

void UITweenList::StartTweens(TweenEventMethod method, const UITween::Tweens& tweens, float delay,
                              bool ignoreTimeScale) {
    if (delay <= 0) {
        method(tweens, true);
        return;
    }
    // The lambda holds its own copy of the vector, because elementHideList may be rebuilt before
    // the delay ends.
    tween::DelayedCall(
        delay, [method, tweens] { method(tweens, true); }, ignoreTimeScale);
}

void UITweenList::SetTweenState(TweenStateMethod method, const std::vector<TweenElement>& elements) {
    for (const TweenElement& element : elements) {
        method(element.items);
    }
}

void UITweenList::SetTweenState(TweenStateMethod method, const UITween::Tweens& tweens) {
    method(tweens);
}

} // namespace parkgame::Orvane::Widget
