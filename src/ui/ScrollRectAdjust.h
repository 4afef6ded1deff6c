#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
class GridLayoutGroup;
}

namespace parkgame {

// Watches a scroll view: content pulled past its far end (the right of a horizontal list, the bottom of
// a vertical one) for long enough asks once for more content; a scrollbar can fade out after a pause.
// Its static operations give the movement range of scroll content and the size of laid-out content.
// Axis 0 is horizontal, 1 vertical.
class ScrollRectAdjust : public engine::Behaviour {
    ENGINE_COMPONENT(ScrollRectAdjust, engine::Behaviour)
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectRectTransform;
    engine::Ref<engine::RectTransform> contentRectTransform;
    bool hasSendEvent = false;
    engine::Event<> requestMoreContensEvent;
    bool inOutRangeState = false;
    float minOutRangeDuration = 0.5f;
    float currentOutRangeRangeTime = 0;
    float minOutRangeOffset = 10;
    engine::Vector2 scrollRectSize{0, 0};
    engine::Vector2 contentSize{0, 0};
    engine::Vector2 contentSizeOffset{0, 0};
    engine::Vector2 contentHorizontalPositionRange{0, 0};
    engine::Vector2 contentVerticalPositionRange{0, 0};
    engine::Vector2 currentContentPosition{0, 0};
    engine::Vector2 anchorPositionOffset{0, 0};
    engine::Vector2 pivotPositionOffset{0, 0};
    float autoHideFadeTime = 1;
    float autoHideScrollInterval = 5;
    float autoHideScrollIntervalTimeLeft = 0;
    engine::Ref<engine::CanvasGroup> autoHideScrollbarCanvasGroup;

    static void Describe(engine::TypeBuilder<ScrollRectAdjust>& t);

    // The range (minimum, maximum) of the content's anchored position on one axis, from the view size S,
    // the content size C, its anchors a, b and its pivot p; writes back the free move and both offsets.
    static void GetPositionRange(engine::Vector2& range, float& freeMove, float& anchorOffset, float& pivotOffset,
                                 float viewSize, float contentSize, float anchorMin, float anchorMax, float pivot);
    static void GetPositionRange(engine::Vector2& range, const engine::RectTransform& view,
                                 const engine::RectTransform& content, int axis);
    // Whether the position lies more than `maxOffset` before the range (`checkMinRange`) or after it.
    static bool CheckAnchorPositionRange(engine::Vector2& range, float& freeMove, float& anchorOffset,
                                         float& pivotOffset, float currentPosition, float maxOffset, bool checkMinRange,
                                         float viewSize, float contentSize, float anchorMin, float anchorMax,
                                         float pivot);
    static float GetVectorAxisValue(int axis, engine::Vector2 value);
    static int GetScrollRectDirectionAxis(const engine::ScrollRect& scrollRect);
    static float GetElementSizeValue(int axis, const engine::LayoutElement* element);
    static float GetPaddingValue(const engine::LayoutGroup& layoutGroup, int axis);
    static float GetMinLayoutSize(int count, float elementSize, float spacing, float padding);
    static int GetMaxElementCount(float layoutSize, float elementSize, float spacing, float padding);
    static float GetMinLayoutSize(int count, engine::Vector2 cellSize, engine::GridLayoutGroup& grid, int axis,
                                  float extraSize);
    static float CaculateLayoutSize(int count, engine::LayoutGroup* layoutGroup,
                                    const engine::LayoutElement* layoutElementPreset, int axis,
                                    engine::RectTransform* content, float extraSize,
                                    const engine::RectTransform* limit);
    static float CaculateLayoutSize(int count, engine::LayoutGroup* layoutGroup,
                                    const engine::LayoutElement* layoutElementPreset,
                                    const engine::ScrollRect& scrollRect, float extraSize);
    static float CacualteNormalizedPosition(int index, int totalCount, int perLine);

    void ResetAutoHideTimeLeft() { autoHideScrollIntervalTimeLeft = autoHideScrollInterval; }
    void InvokeRequestMoreContensEvent();
    bool CheckOutRange();
    void CheckAutoHideScrollBar();

    void Update() override;

private:
    bool OutRange(int axis);
};

} // namespace parkgame
