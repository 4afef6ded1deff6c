/*
 * Measures each frame how far scroll content is pulled past its far end, raises an event once per
 * pull, and computes sizes for laid-out content. Update runs the scrollbar fade, then
 * CheckOutRange, which stores sizes and position in fields and has OutRange work out the range for
 * each scrolling axis; the time spent out of range decides when the event goes out. The
 * CaculateLayoutSize functions stand apart from this frame work: they pick a formula by the type
 * of layout group and can resize the content passed in. Both timers use unscaled time, so a
 * changed time scale does not affect them.
 */
#include "src/ui/ScrollRectAdjust.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace parkgame {

namespace {

std::string RealTime() {
    return engine::text::FormatFloat(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

float Axis(engine::Vector2 value, int axis) {
    return ScrollRectAdjust::GetVectorAxisValue(axis, value);
}

// The cross axis, along which a grid counts the cells of one line.
int Other(int axis) {
    return axis == 0 ? 1 : 0;
}

engine::RectTransform::Axis RectAxis(int axis) {
    return axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical;
}

} // namespace

void ScrollRectAdjust::Describe(engine::TypeBuilder<ScrollRectAdjust>& t) {
    t.field("scrollRect", &ScrollRectAdjust::scrollRect)
        .field("scrollRectRectTransform", &ScrollRectAdjust::scrollRectRectTransform)
        .field("contentRectTransform", &ScrollRectAdjust::contentRectTransform)
        .field("requestMoreContensEvent", &ScrollRectAdjust::requestMoreContensEvent)
        .field("minOutRangeDuration", &ScrollRectAdjust::minOutRangeDuration)
        .field("minOutRangeOffset", &ScrollRectAdjust::minOutRangeOffset)
        .field("autoHideFadeTime", &ScrollRectAdjust::autoHideFadeTime)
        .field("autoHideScrollInterval", &ScrollRectAdjust::autoHideScrollInterval)
        .field("autoHideScrollbarCanvasGroup", &ScrollRectAdjust::autoHideScrollbarCanvasGroup)
        .op("ResetAutoHideTimeLeft", &ScrollRectAdjust::ResetAutoHideTimeLeft)
        .op("InvokeRequestMoreContensEvent", &ScrollRectAdjust::InvokeRequestMoreContensEvent);
}

// The anchor offset leads from the anchor point to the view's centre, the pivot offset from the
// content's centre to its pivot; their sum is the anchored position that centres the content, with
// half the free move on either side. View 100, content 300, anchors and pivot at 1: offsets -50
// and 150, centre 100, free move 200, so the range is 0 to 200.
void ScrollRectAdjust::GetPositionRange(engine::Vector2& range, float& freeMove, float& anchorOffset,
                                        float& pivotOffset, float viewSize, float contentSize, float anchorMin,
                                        float anchorMax, float pivot) {
    freeMove = std::max(contentSize - viewSize, 0.0f);
    anchorOffset = viewSize * ((1 - pivot) * (0.5f - anchorMin) + pivot * (0.5f - anchorMax));
    pivotOffset = contentSize * (pivot - 0.5f);
    const float centre = anchorOffset + pivotOffset;
    range = {centre - freeMove / 2, centre + freeMove / 2};
}

void ScrollRectAdjust::GetPositionRange(engine::Vector2& range, const engine::RectTransform& view,
                                        const engine::RectTransform& content, int axis) {
    float freeMove = 0;
    float anchorOffset = 0;
    float pivotOffset = 0;
    GetPositionRange(range, freeMove, anchorOffset, pivotOffset, Axis(view.rect().size(), axis),
                     Axis(content.rect().size(), axis), Axis(content.anchorMin(), axis),
                     Axis(content.anchorMax(), axis), Axis(content.pivot(), axis));
}

// Tests one end per call, and strictly: with a range of 0 to 200 and maxOffset 10, checking the
// maximum, position 210 still counts as inside and 211 as out. The range and offsets are written
// back whatever the answer.
bool ScrollRectAdjust::CheckAnchorPositionRange(engine::Vector2& range, float& freeMove, float& anchorOffset,
                                                float& pivotOffset, float currentPosition, float maxOffset,
                                                bool checkMinRange, float viewSize, float contentSize, float anchorMin,
                                                float anchorMax, float pivot) {
    GetPositionRange(range, freeMove, anchorOffset, pivotOffset, viewSize, contentSize, anchorMin, anchorMax, pivot);
    if (checkMinRange) {
        return range.x - currentPosition > maxOffset;
    }
    return currentPosition - range.y > maxOffset;
}

float ScrollRectAdjust::GetVectorAxisValue(int axis, engine::Vector2 value) {
    return axis == 0 ? value.x : value.y;
}

// An unclear direction is logged but still answered: 0 when both axes scroll, 1 when neither does.
// A caller that cannot work with that has to test the two flags itself.
int ScrollRectAdjust::GetScrollRectDirectionAxis(const engine::ScrollRect& scrollRect) {
    if (scrollRect.horizontal && !scrollRect.vertical) {
        return 0;
    }
    if (scrollRect.vertical && !scrollRect.horizontal) {
        return 1;
    }
    engine::Debug::LogError(scrollRect.gameObject()->name() + "-> Unknow scroll Direction " + RealTime(),
                            scrollRect.gameObject());
    return scrollRect.horizontal ? 0 : 1;
}

float ScrollRectAdjust::GetElementSizeValue(int axis, const engine::LayoutElement* element) {
    if (element == nullptr) {
        return 0;
    }
    return axis == 0 ? element->minWidth() : element->minHeight();
}

float ScrollRectAdjust::GetPaddingValue(const engine::LayoutGroup& layoutGroup, int axis) {
    return static_cast<float>(axis == 0 ? layoutGroup.padding().horizontal() : layoutGroup.padding().vertical());
}

// Spacing lies only between elements: 3 of size 100 with spacing 10 and padding 20 need 300 + 20 +
// 20 = 340.
float ScrollRectAdjust::GetMinLayoutSize(int count, float elementSize, float spacing, float padding) {
    return count * elementSize + (count - 1) * spacing + padding;
}

// Solves the size formula of GetMinLayoutSize for the count; one spacing is added because the last
// element has none after it. Size 340 with elements of 100, spacing 10 and padding 20 gives 330 /
// 110 = 3, while 339 rounds down to 2. elementSize + spacing must not be zero.
int ScrollRectAdjust::GetMaxElementCount(float layoutSize, float elementSize, float spacing, float padding) {
    return static_cast<int>(std::floor((layoutSize - padding + spacing) / (elementSize + spacing)));
}

// Also changes the grid, which keeps the cell size passed in. Cells per line come from the grid's
// current cross size, so its rect must be up to date before the call. Vertical axis, width 320,
// cells 100 by 100, spacing 10, no padding or extra: 330 / 110 = 3 per line, so 7 cells take 3
// lines and 300 + 20 = 320 in height.
float ScrollRectAdjust::GetMinLayoutSize(int count, engine::Vector2 cellSize, engine::GridLayoutGroup& grid, int axis,
                                         float extraSize) {
    grid.setCellSize(cellSize);
    const int cross = Other(axis);
    auto* gridRect = engine::RectTransform::Of(grid.transform());
    const float crossSize = gridRect != nullptr ? Axis(gridRect->rect().size(), cross) : 0;
    // A grid too narrow for a single cell still holds one per line.
    const int perLine = std::max(1, GetMaxElementCount(crossSize, Axis(cellSize, cross), Axis(grid.spacing(), cross),
                                                       GetPaddingValue(grid, cross)));
    const int lines = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perLine)));
    return GetPaddingValue(grid, axis) + extraSize + Axis(cellSize, axis) * lines +
           Axis(grid.spacing(), axis) * (lines - 1);
}

// A grid without a preset falls back on its own cell size; a row or column has no such fallback,
// so it logs and returns 0 with the content left as it was. For a layout group of another type the
// result is 0 unless the limit raises it.
float ScrollRectAdjust::CaculateLayoutSize(int count, engine::LayoutGroup* layoutGroup,
                                           const engine::LayoutElement* layoutElementPreset, int axis,
                                           engine::RectTransform* content, float extraSize,
                                           const engine::RectTransform* limit) {
    if (layoutGroup == nullptr) {
        engine::Debug::LogError("target layoutGroup is null.  " + RealTime());
        return 0;
    }
    float result = 0;
    if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(layoutGroup)) {
        const engine::Vector2 cell = layoutElementPreset != nullptr ? engine::Vector2{layoutElementPreset->minWidth(),
                                                                                      layoutElementPreset->minHeight()}
                                                                    : grid->cellSize();
        result = GetMinLayoutSize(count, cell, *grid, axis, extraSize);
    } else if (auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(layoutGroup)) {
        if (layoutElementPreset == nullptr) {
            engine::Debug::LogError("target layoutElementPreset is null.  " + RealTime());
            return 0;
        }
        result = GetPaddingValue(*line, axis) + extraSize + GetElementSizeValue(axis, layoutElementPreset) * count +
                 line->spacing() * (count - 1);
    }
    // The limit is a lower bound, not a cap: a computed 460 in a view of 600 becomes 600, so the
    // content is never smaller than the view.
    if (limit != nullptr) {
        result = std::max(result, Axis(limit->rect().size(), axis));
    }
    if (content != nullptr) {
        content->SetSizeWithCurrentAnchors(RectAxis(axis), result);
    }
    return result;
}

float ScrollRectAdjust::CaculateLayoutSize(int count, engine::LayoutGroup* layoutGroup,
                                           const engine::LayoutElement* layoutElementPreset,
                                           const engine::ScrollRect& scrollRect, float extraSize) {
    const int axis = GetScrollRectDirectionAxis(scrollRect);
    // With both axes or neither scrolling there is no single axis to size, so the content stays
    // untouched; GetScrollRectDirectionAxis has already logged the error.
    if (scrollRect.horizontal == scrollRect.vertical) {
        return 0;
    }
    auto* own = engine::RectTransform::Of(scrollRect.transform());
    return CaculateLayoutSize(count, layoutGroup, layoutElementPreset, axis, scrollRect.content.get(), extraSize, own);
}

float ScrollRectAdjust::CacualteNormalizedPosition(int index, int totalCount, int perLine) {
    const float lines = std::ceil(static_cast<float>(totalCount) / static_cast<float>(perLine));
    float line = std::ceil(static_cast<float>(index + 1) / static_cast<float>(perLine));
    if (line < std::trunc(lines / 2)) {
        line -= 1;
    }
    return std::clamp(line / lines, 0.0f, 1.0f);
}

// The flag is set here and not in Update, so a call from elsewhere during a pull also counts as
// that pull's request.
void ScrollRectAdjust::InvokeRequestMoreContensEvent() {
    hasSendEvent = true;
    requestMoreContensEvent.Invoke();
}

// Pulling on past the right end makes x fall below its minimum, past the bottom makes y rise above
// its maximum, hence the different end for each axis.
bool ScrollRectAdjust::OutRange(int axis) {
    engine::Vector2& range = axis == 0 ? contentHorizontalPositionRange : contentVerticalPositionRange;
    float* freeMove = axis == 0 ? &contentSizeOffset.x : &contentSizeOffset.y;
    float* anchor = axis == 0 ? &anchorPositionOffset.x : &anchorPositionOffset.y;
    float* pivot = axis == 0 ? &pivotPositionOffset.x : &pivotPositionOffset.y;
    const engine::RectTransform& content = *contentRectTransform;
    return CheckAnchorPositionRange(range, *freeMove, *anchor, *pivot, Axis(currentContentPosition, axis),
                                    minOutRangeOffset, axis == 0, Axis(scrollRectSize, axis), Axis(contentSize, axis),
                                    Axis(content.anchorMin(), axis), Axis(content.anchorMax(), axis),
                                    Axis(content.pivot(), axis));
}

// scrollRect must be set; Update tests it before calling.
bool ScrollRectAdjust::CheckOutRange() {
    if (!scrollRectRectTransform || !contentRectTransform) {
        return false;
    }
    scrollRectSize = scrollRectRectTransform->rect().size();
    contentSize = contentRectTransform->rect().size();
    // For an axis that scrolls, OutRange replaces this with the free move; the other axis keeps
    // the plain difference.
    contentSizeOffset = scrollRectSize - contentSize;
    currentContentPosition = contentRectTransform->anchoredPosition();
    bool out = false;
    if (scrollRect->horizontal) {
        out = OutRange(0);
    }
    if (scrollRect->vertical) {
        // OutRange comes first in the expression: after `out ||` it would be skipped, and the
        // vertical range fields would go stale.
        out = OutRange(1) || out;
    }
    return out;
}

// Counts down from the value ResetAutoHideTimeLeft sets. With interval 5 and fade time 1, alpha
// stays 1 for about four seconds, then equals the seconds left. At zero the method returns early
// and no longer writes alpha.
void ScrollRectAdjust::CheckAutoHideScrollBar() {
    if (!autoHideScrollbarCanvasGroup || autoHideScrollIntervalTimeLeft <= 0) {
        return;
    }
    autoHideScrollIntervalTimeLeft -= engine::Time::unscaledDeltaTime();
    if (autoHideFadeTime < autoHideScrollIntervalTimeLeft) {
        autoHideScrollbarCanvasGroup->alpha = 1;
    } else if (autoHideFadeTime <= 0) {
        // A fade time of zero hides the bar at once and avoids dividing by it.
        autoHideScrollbarCanvasGroup->alpha = 0;
    } else {
        autoHideScrollbarCanvasGroup->alpha = std::max(0.0f, autoHideScrollIntervalTimeLeft / autoHideFadeTime);
    }
}

void ScrollRectAdjust::Update() {
    CheckAutoHideScrollBar();
    if (!scrollRect) {
        return;
    }
    const bool out = CheckOutRange();
    inOutRangeState = out;
    // Coming back into range clears both the timer and the flag, so the next pull has to last the
    // full duration again before it sends a request.
    if (!out) {
        currentOutRangeRangeTime = 0;
        hasSendEvent = false;
        return;
    }
    currentOutRangeRangeTime += engine::Time::unscaledDeltaTime();
    if (!hasSendEvent && currentOutRangeRangeTime > minOutRangeDuration) {
        InvokeRequestMoreContensEvent();
    }
}

} // namespace parkgame
