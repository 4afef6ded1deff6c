/*
 * Copies a rectangle's layout values into valueInfo, and derives from them where the pivot lies in
 * the parent as a fraction. The Set operations hand that stored fraction to the static helpers,
 * which collapse both anchors onto it. They don't work it out again, so valueInfo must have been
 * refreshed since the element last moved or targetRect changed. Update does this on each frame
 * while a target is set.
 */
#include "src/tools/viewers/RectTransformInfoViewer.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace parkgame {

using Axis = engine::RectTransform::Axis;

void RectTransformInfoViewer::RectValueInfo::Describe(engine::RecordBuilder<RectValueInfo>& t) {
    t.field("anchoredPosition", &RectValueInfo::anchoredPosition)
        .field("anchoredPosition3D", &RectValueInfo::anchoredPosition3D)
        .field("anchorMax", &RectValueInfo::anchorMax)
        .field("anchorMin", &RectValueInfo::anchorMin)
        .field("offsetMax", &RectValueInfo::offsetMax)
        .field("offsetMin", &RectValueInfo::offsetMin)
        .field("pivot", &RectValueInfo::pivot)
        .field("rect", &RectValueInfo::rect)
        .field("rectSize", &RectValueInfo::rectSize)
        .field("sizeDelta", &RectValueInfo::sizeDelta)
        .field("inParentAnchor", &RectValueInfo::inParentAnchor);
}

void RectTransformInfoViewer::RectValueInfo::GetValueInfo(const engine::RectTransform* rectTransform) {
    // A null rectangle leaves the previous values in place.
    if (rectTransform == nullptr) {
        return;
    }
    anchoredPosition = rectTransform->anchoredPosition();
    anchoredPosition3D = rectTransform->anchoredPosition3D();
    anchorMax = rectTransform->anchorMax();
    anchorMin = rectTransform->anchorMin();
    offsetMax = rectTransform->offsetMax();
    offsetMin = rectTransform->offsetMin();
    pivot = rectTransform->pivot();
    rect = rectTransform->rect();
    // Taken from the copy made just above, so rect must be assigned first.
    rectSize = rect.size();
    sizeDelta = rectTransform->sizeDelta();
    inParentAnchor = CaculateInParentAnchor(rectTransform);
}

void RectTransformInfoViewer::Describe(engine::TypeBuilder<RectTransformInfoViewer>& t) {
    t.field("targetRect", &RectTransformInfoViewer::targetRect).field("valueInfo", &RectTransformInfoViewer::valueInfo);
    t.op("SetHorizontalToParentAnchor", &RectTransformInfoViewer::SetHorizontalToParentAnchor)
        .op("SetVerticalToParentAnchor", &RectTransformInfoViewer::SetVerticalToParentAnchor)
        .op("SetAllAnchorToParentAnchor", &RectTransformInfoViewer::SetAllAnchorToParentAnchor);
}

void RectTransformInfoViewer::Reset() {
    // Points the viewer at its own object's rectangle; another one can be assigned afterwards.
    targetRect = engine::RectTransform::Of(transform());
}

void RectTransformInfoViewer::Update() {
    if (targetRect) {
        valueInfo.GetValueInfo(targetRect.get());
    }
}

void RectTransformInfoViewer::SetHorizontalToParentAnchor() {
    // Passes the whole fraction, but only its x component is used for this axis.
    SetToParentAnchorByAxis(targetRect.get(), valueInfo.inParentAnchor, Axis::Horizontal);
}

void RectTransformInfoViewer::SetVerticalToParentAnchor() {
    SetToParentAnchorByAxis(targetRect.get(), valueInfo.inParentAnchor, Axis::Vertical);
}

void RectTransformInfoViewer::SetAllAnchorToParentAnchor() {
    SetToParentAnchorBothAxis(targetRect.get(), valueInfo.inParentAnchor);
}

void RectTransformInfoViewer::SetToParentAnchorByAxis(engine::RectTransform* rect, engine::Vector2 anchor, Axis axis) {
    if (rect == nullptr) {
        engine::Debug::LogError("SetToParentAnchorByAxis Null targetRect value");
        return;
    }
    // The index picks x or y in each vector below, so the other axis is written back with the
    // values it had.
    const int index = axis == Axis::Horizontal ? 0 : 1;
    // The size must be read before the anchors move, because a rectangle's size is the anchor span
    // plus sizeDelta. In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -100 give 300;
    // once the anchors meet, the same sizeDelta would give -100.
    const float size = rect->rect().size()[index];
    engine::Vector2 anchorMin = rect->anchorMin();
    engine::Vector2 anchorMax = rect->anchorMax();
    engine::Vector2 position = rect->anchoredPosition();
    anchorMin[index] = anchor[index];
    anchorMax[index] = anchor[index];
    // The anchors now meet at the pivot point, so the distance from them to the pivot is zero and
    // the element keeps its place.
    position[index] = 0;
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    rect->setAnchoredPosition(position);
    // This has to follow the anchor changes, since it works out sizeDelta from the anchors in
    // force at the time of the call.
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void RectTransformInfoViewer::SetToParentAnchorBothAxis(engine::RectTransform* rect, engine::Vector2 anchor) {
    if (rect == nullptr) {
        engine::Debug::LogError("SetToParentAnchorByAxis Null targetRect value");
        return;
    }
    // Both sizes are taken before either anchor changes, for the same reason as in the single-axis
    // version, and are restored last.
    const engine::Vector2 size = rect->rect().size();
    rect->setAnchorMin(anchor);
    rect->setAnchorMax(anchor);
    rect->setAnchoredPosition({0, 0});
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

engine::Vector2 RectTransformInfoViewer::CaculateInParentAnchor(const engine::RectTransform* rect) {
    const engine::RectTransform* parent = rect ? rect->parentRectTransform() : nullptr;
    // Without a parent rectangle there's nothing to measure against, so the centre stands in for
    // the fraction.
    if (parent == nullptr) {
        return {0.5f, 0.5f};
    }
    const engine::Vector2 parentSize = parent->rect().size();
    const engine::Vector2 position = rect->anchoredPosition();
    return {
        CaculateAnchorPosition(position.x, parentSize.x, rect->anchorMin().x, rect->anchorMax().x, rect->pivot().x),
        CaculateAnchorPosition(position.y, parentSize.y, rect->anchorMin().y, rect->anchorMax().y, rect->pivot().y)};
}

float RectTransformInfoViewer::CaculateAnchorPosition(float currentPosition, float parentSizeValue,
                                                      float contentAnchorMin, float contentAnchorMax,
                                                      float contentPivot) {
    // The limit is the smallest positive float, so in practice this catches a parent of zero size,
    // where the division below would be by zero.
    if (std::abs(parentSizeValue) <= std::numeric_limits<float>::denorm_min()) {
        return 0.5f;
    }
    // The anchor reference point lies between the two anchors, weighted by the pivot, and the
    // position is measured from it. Here middle is the parent's centre seen from that point, and
    // low and high are the parent's edges. With size 200, anchors 0 and 1, pivot 0.5 and position
    // 50, middle is 0, the edges are -100 and 100, and the result is 150 / 200 = 0.75.
    const float middle =
        ((0.5f - contentAnchorMax) * contentPivot + (0.5f - contentAnchorMin) * (1 - contentPivot)) * parentSizeValue;
    const float low = middle - parentSizeValue / 2;
    const float high = parentSizeValue / 2 + middle;
    // The result isn't clamped: a pivot outside the parent gives a value below 0 or above 1.
    return (currentPosition - low) / (high - low);
}

} // namespace parkgame
