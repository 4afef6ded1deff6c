/*
 * Switches between the tabs of the more-games window by moving their windows between a centre
 * place and two hidden side places. Start chooses a first tab and places it without animation,
 * while OnTapClick finds the pressed button's tab and slides to it; both end in ChangeToTap. The
 * running slides are kept in inTweeningTweens, which ChangeToTap finishes before it starts new
 * ones. Since currentTap points into taps, that vector must not be resized or reordered while a
 * tab is current.
 */
#include "src/promo/PromotMoregames.h"

#include <algorithm>

#include "packages/tween/UiTweens.h"
#include "src/promo/PromotDebug.h"

namespace parkgame {

void PromotMoregames::Describe(engine::TypeBuilder<PromotMoregames>& t) {
    t.field("destroyToClose", &PromotMoregames::destroyToClose)
        .field("hideTweenType", &PromotMoregames::hideTweenType)
        .field("showTweenType", &PromotMoregames::showTweenType)
        .field("tweenDuration", &PromotMoregames::tweenDuration)
        .field("leftSideHideTransform", &PromotMoregames::leftSideHideTransform)
        .field("centerShowTransform", &PromotMoregames::centerShowTransform)
        .field("rightSideHideTransform", &PromotMoregames::rightSideHideTransform)
        .field("taps", &PromotMoregames::taps)
        .op("OnTapClick", &PromotMoregames::OnTapClick)
        .op("CaculateScrollContentSize", &PromotMoregames::CaculateScrollContentSize)
        .op("Close", &PromotMoregames::Close);
}

void PromotMoregames::Start() {
    if (taps.empty()) {
        PromotDebug::LogError("Error Tap Window Count");
        return;
    }
    InitTapWindows();
}

void PromotMoregames::InitTapWindows() {
    PromotMoregamesTap* tap =
        currentTap != nullptr ? PromotMoregamesTap::GetTapByButton(taps, currentTap->tapButton.get()) : nullptr;
    // Falls back to the first tab when none is current or the current one's button is not found.
    InitTapWindows(tap != nullptr ? tap : (taps.empty() ? nullptr : &taps.front()));
}

void PromotMoregames::InitTapWindows(PromotMoregamesTap* tap) {
    for (PromotMoregamesTap& other : taps) {
        // Tabs are compared by address, so the argument must be an entry of taps and not a copy.
        if (&other == tap || !other.tapWindow) {
            continue;
        }
        // The left side suits every hidden window, whatever its order, because TweenTap sets the
        // start position again before a slide.
        other.tapWindow->setAnchoredPosition(leftSideHidePosition());
        if (other.disactiveInHide) {
            other.tapWindow->gameObject()->SetActive(false);
        }
    }
    ChangeToTap(tap, true);
}

void PromotMoregames::ChangeToTap(PromotMoregamesTap* tap, bool withoutTween) {
    if (tap == nullptr) {
        return;
    }
    // Done before the early return, so choosing the current tab again still refreshes its scroll
    // size.
    tap->CaculateScrollContentSize();
    PromotMoregamesTap* old = currentTap;
    currentTap = tap;
    if (tap == old) {
        return;
    }
    for (PromotMoregamesTap& each : taps) {
        each.SetButtonStateView(&each == tap);
    }
    // Earlier slides must end before the new window is switched on: it may be the one still
    // sliding out, and its completion callback would switch it off again.
    FinishWindowTweening();
    if (tap->tapWindow) {
        tap->tapWindow->SetAsLastSibling();
        tap->tapWindow->gameObject()->SetActive(true);
    }
    if (withoutTween) {
        if (old != nullptr && old->tapWindow) {
            old->tapWindow->setAnchoredPosition(leftSideHidePosition());
            if (old->disactiveInHide) {
                old->tapWindow->gameObject()->SetActive(false);
            }
        }
        if (tap->tapWindow) {
            tap->tapWindow->setAnchoredPosition(centerShowPosition());
        }
        return;
    }
    // Going from index 0 to 2, the old window leaves to the left and the new one enters from the
    // right; from 2 to 0 the sides swap. Equal indices count as forwards.
    const bool forwards = old == nullptr || tap->tapIndex >= old->tapIndex;
    TweenTap(inTweeningTweens, old, centerShowPosition(), forwards ? leftSideHidePosition() : rightSideHidePosition(),
             tweenDuration, hideTweenType, old != nullptr && old->disactiveInHide);
    TweenTap(inTweeningTweens, tap, forwards ? rightSideHidePosition() : leftSideHidePosition(), centerShowPosition(),
             tweenDuration, showTweenType, false);
}

void PromotMoregames::OnTapClick(PromotMoregameTapButton* button) {
    PromotMoregamesTap* tap = PromotMoregamesTap::GetTapByButton(taps, button);
    if (tap == nullptr) {
        PromotDebug::LogError("Cann't Find Target TapWindow");
        return;
    }
    ChangeToTap(tap, false);
}

void PromotMoregames::FinishWindowTweening() {
    // The loop runs over a copy because a completion callback erases its tween from
    // inTweeningTweens, which would invalidate the iteration.
    std::vector<tween::Tween> running = inTweeningTweens;
    for (const tween::Tween& each : running) {
        each.Complete();
    }
    inTweeningTweens.clear();
}

void PromotMoregames::TweenTap(std::vector<tween::Tween>& tweens, const PromotMoregamesTap* tap, engine::Vector2 start,
                               engine::Vector2 end, float duration, tween::Ease ease, bool deactivateAtEnd) {
    if (tap == nullptr || !tap->tapWindow) {
        return;
    }
    engine::Ref<engine::RectTransform> window = tap->tapWindow;
    // Placing the window at its start first keeps the slide independent of where it was left.
    window->setAnchoredPosition(start);
    tween::Tween moving = tween::MoveAnchored(window.get(), end, duration).SetEase(ease).SetUpdate(true);
    // The tween is the window's, so it ends with the window and the list it is in.
    moving.OnComplete([&tweens, handle = moving.handle(), window, deactivateAtEnd] {
        std::erase_if(tweens, [handle](const tween::Tween& each) { return each.handle() == handle; });
        if (deactivateAtEnd && window) {
            window->gameObject()->SetActive(false);
        }
    });
    tweens.push_back(moving);
}

void PromotMoregames::CaculateScrollContentSize() {
    for (const PromotMoregamesTap& tap : taps) {
        tap.CaculateScrollContentSize();
    }
}

void PromotMoregames::Close() {
    if (destroyToClose) {
        engine::Object::Destroy(gameObject());
    } else {
        // A window that is only deactivated keeps currentTap, so it comes back with the same tab
        // chosen.
        gameObject()->SetActive(false);
    }
}

} // namespace parkgame
