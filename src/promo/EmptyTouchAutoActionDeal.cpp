/*
 * Counts down to the next automatic move of a list and runs it when no finger or mouse button is
 * down. Update feeds CheckTimeValues, which either restarts the long wait or lets
 * TriggerAutoAction step the pages, scroll the content and raise the follow-up event. Both movers
 * share moveDirection, which a bounce at an end reverses for later actions too. The scroll path
 * also keeps its axis, its position range and its last tween between actions.
 */
#include "src/promo/EmptyTouchAutoActionDeal.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "packages/tween/UiTweens.h"
#include "src/ui/ScrollRectAdjust.h"

namespace parkgame {

// The two countdowns, scrollAxis, contentPositionRange and the tween are left out of this list:
// they are working state that the methods below fill in.
void EmptyTouchAutoActionDeal::Describe(engine::TypeBuilder<EmptyTouchAutoActionDeal>& t) {
    t.field("testInfo", &EmptyTouchAutoActionDeal::testInfo)
        .field("ignoreTimeScale", &EmptyTouchAutoActionDeal::ignoreTimeScale)
        .field("detectTouchDelay", &EmptyTouchAutoActionDeal::detectTouchDelay)
        .field("actionIntervalAfterPointUp", &EmptyTouchAutoActionDeal::actionIntervalAfterPointUp)
        .field("actionIntervalAfterPreAction", &EmptyTouchAutoActionDeal::actionIntervalAfterPreAction)
        .field("addtionActionAfterAutoAction", &EmptyTouchAutoActionDeal::addtionActionAfterAutoAction)
        .field("moveDirection", &EmptyTouchAutoActionDeal::moveDirection)
        .field("moveLoopType", &EmptyTouchAutoActionDeal::moveLoopType)
        .field("pageSelect", &EmptyTouchAutoActionDeal::pageSelect)
        .field("scrollRect", &EmptyTouchAutoActionDeal::scrollRect)
        .field("elementOffset", &EmptyTouchAutoActionDeal::elementOffset)
        .field("scrollContentTweenDuration", &EmptyTouchAutoActionDeal::scrollContentTweenDuration)
        .field("alwayCaculatePositionRange", &EmptyTouchAutoActionDeal::alwayCaculatePositionRange);
}

int EmptyTouchAutoActionDeal::currentScreenTouchCount() {
    const int touches = engine::Input::touchCount();
    // Touches win over the mouse, so held buttons are not added to a touch count.
    if (touches > 0) {
        return touches;
    }
    return (engine::Input::GetMouseButton(0) ? 1 : 0) + (engine::Input::GetMouseButton(1) ? 1 : 0);
}

float EmptyTouchAutoActionDeal::deltaTime() const {
    // The unscaled step keeps the countdown running while the game's time scale is zero.
    return ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void EmptyTouchAutoActionDeal::Start() {
    detectTouchDelayLeft = detectTouchDelay;
    // Replaces the initial -1, which would otherwise trigger an action on the first untouched
    // frame.
    nextActionTimeLeft = LongWait();
}

void EmptyTouchAutoActionDeal::Update() {
    CheckTimeValues();
    FreshTestInfo();
}

void EmptyTouchAutoActionDeal::CheckTimeValues() {
    const float step = deltaTime();
    if (detectTouchDelayLeft > 0) {
        detectTouchDelayLeft -= step;
    }
    if (currentScreenTouchCount() > 0) {
        // Restarted on each touched frame, so the wait in effect runs from the release. With the
        // defaults the first action comes about 2 seconds after it and later ones about 1 second
        // apart.
        nextActionTimeLeft = LongWait();
        return;
    }
    nextActionTimeLeft -= step;
    if (nextActionTimeLeft < 0) {
        TriggerAutoAction();
    }
}

void EmptyTouchAutoActionDeal::TriggerAutoAction() {
    // Must come before the scroll step, which caps its tween duration with this value.
    nextActionTimeLeft = actionIntervalAfterPreAction;
    CheckTriggePageStepAction();
    CheckTriggerScrollRectScrollContent();
    addtionActionAfterAutoAction.Invoke();
}

void EmptyTouchAutoActionDeal::CheckTriggePageStepAction() {
    if (!pageSelect) {
        return;
    }
    const int page = pageSelect->nowPage();
    // Pages count from 0, so with a maxPage of 5 the last index is 4.
    const int last = pageSelect->maxPage() - 1;
    const bool atEnd = (moveDirection > 0 && page >= last) || (moveDirection < 0 && page <= 0);
    if (!atEnd) {
        pageSelect->PageStep(moveDirection);
        return;
    }
    // Bouncing reverses first and steps in the same action, so no interval is lost at the end. The
    // new direction stays for the following actions.
    if (moveLoopType == LoopType::Yoyo) {
        moveDirection = -moveDirection;
        pageSelect->PageStep(moveDirection);
        return;
    }
    // Wraps to the opposite end: going forward from page 4 of 5 gives 0, going back from page 0
    // gives 4.
    pageSelect->SetAndClampNowPageIndex(page != 0 ? 0 : last);
}

// Needs a scrollRect, which it dereferences unchecked. Without a view rectangle or content the old
// range stays, though the axis is still refreshed.
void EmptyTouchAutoActionDeal::CaculateScrollRectContentPositionRange() {
    scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(*scrollRect);
    auto* view = engine::RectTransform::Of(scrollRect->transform());
    if (view != nullptr && scrollRect->content) {
        ScrollRectAdjust::GetPositionRange(contentPositionRange, *view, *scrollRect->content, scrollAxis);
    }
}

void EmptyTouchAutoActionDeal::CheckTriggerScrollRectScrollContent() {
    if (!scrollRect || !scrollRect->content) {
        return;
    }
    // A range of (0, 0) counts as not yet measured. Once measured it is reused, so content that
    // changes size later needs alwayCaculatePositionRange.
    if (alwayCaculatePositionRange || (contentPositionRange.x == 0 && contentPositionRange.y == 0)) {
        CaculateScrollRectContentPositionRange();
    }
    // Finishes the previous scroll first, so the position read below is where that scroll was
    // heading and not a point halfway.
    preTweener.Complete();
    const float min = contentPositionRange.x;
    const float max = contentPositionRange.y;
    const float value = ScrollRectAdjust::GetVectorAxisValue(scrollAxis, scrollRect->content->anchoredPosition());
    const bool atEnd = (moveDirection < 0 && value <= min) || (moveDirection > 0 && value >= max);
    // With a range of -300 to 0, an offset of 100 and direction -1, a value of -100 aims at -200.
    // At -300, Yoyo turns round and aims at -200, while Restart jumps to 0.
    float target = value + static_cast<float>(elementOffset * moveDirection);
    if (atEnd && moveLoopType == LoopType::Yoyo) {
        moveDirection = -moveDirection;
        target = value + static_cast<float>(elementOffset * moveDirection);
    } else if (atEnd) {
        target = value <= min ? max : min;
    }
    // Shortens the last step where less than one element is left: from -250 a target of -350
    // becomes -300. std::clamp requires min not to exceed max.
    target = std::clamp(target, min, max);
    // Limits the scroll to the time left, so that it does not outlast the wait before the next
    // action.
    const float duration = std::min(scrollContentTweenDuration, nextActionTimeLeft);
    engine::RectTransform* content = scrollRect->content.get();
    preTweener = (scrollAxis == 0 ? tween::MoveAnchoredX(content, target, duration)
                                  : tween::MoveAnchoredY(content, target, duration))
                     .SetUpdate(ignoreTimeScale);
}

void EmptyTouchAutoActionDeal::FreshTestInfo() {
    if (!testInfo) {
        return;
    }
    testInfo->setText(engine::text::Format(
        "{0} -> TouchDelay {1} -> DelayLeft {2:f1} -> AfterPointUp {3}\n-> actionInterval {4} -> nextTimeLeft {5:f1}, "
        "Count1 {6}",
        gameObject()->name(), detectTouchDelay, detectTouchDelayLeft, actionIntervalAfterPointUp,
        actionIntervalAfterPreAction, nextActionTimeLeft, currentScreenTouchCount()));
}

void EmptyTouchAutoActionDeal::CheckPageSelectOrScrollItemInfo() {
    // A page list takes precedence: once one is found, the scroll view is not looked up and
    // elementOffset keeps its value.
    pageSelect = GetComponentInChildren<PromotScrollListPageSelect>(true);
    if (pageSelect) {
        return;
    }
    scrollRect = GetComponentInChildren<engine::ScrollRect>(true);
    if (!scrollRect || !scrollRect->content) {
        return;
    }
    scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(*scrollRect);
    engine::RectTransform* content = scrollRect->content.get();
    if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
        // One step is a cell plus its gap: 200 and 10 along the scroll axis give 210. The cast
        // drops any fraction.
        elementOffset = static_cast<int>(ScrollRectAdjust::GetVectorAxisValue(scrollAxis, grid->cellSize()) +
                                         ScrollRectAdjust::GetVectorAxisValue(scrollAxis, grid->spacing()));
        return;
    }
    auto* line = content->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    float size = 0;
    // The first child stands for all of them, so the step fits only elements of equal size. A
    // layout element's size is preferred to the child's rectangle, and with no children the step
    // is the spacing alone.
    if (content->childCount() > 0) {
        engine::Transform* child = content->GetChild(0);
        auto* element = child->GetComponent<engine::LayoutElement>();
        auto* rect = engine::RectTransform::Of(child);
        size = element != nullptr ? ScrollRectAdjust::GetElementSizeValue(scrollAxis, element)
               : rect != nullptr  ? ScrollRectAdjust::GetVectorAxisValue(scrollAxis, rect->rect().size())
                                  : 0;
    }
    elementOffset = static_cast<int>((line != nullptr ? line->spacing() : 0) + size);
}

} // namespace parkgame
