/*
 * Keeps a number within two limits, shows it by placing a fill and a handle, and turns pointer
 * positions back into it. Presses and drags run through MoveTo to setNormalizedValue, and the
 * value setters end in Set, which clamps, stores, redraws and then may notify. Changed limits take
 * the same way, so they can move the value too. Drawing and pointer input share one axis index and
 * one reversed flag, which keeps them in step in all four directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& t) {
    // Stored as given and brought into range when enabled, so that the order of the values in a
    // file does not matter and loading calls no listener.
    t.field("fillRect", &Slider::fillRect_)
        .field("handleRect", &Slider::handleRect_)
        .field("direction", &Slider::direction_)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
    t.op("setValue", &Slider::setValue).op("setNormalizedValue", &Slider::setNormalizedValue);
}

float Slider::Clamp(float value) const {
    // NaN never equals itself, so if it were stored, Set would see a change on every call.
    if (std::isnan(value)) {
        value = minValue_;
    }
    // std::clamp needs its bounds in order, while the limits may be given reversed: with minimum
    // 10 and maximum 0, a value of 12 becomes 10.
    float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? Math::Round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamp(value);
    // Redrawn even when unchanged, because new limits move the fraction: 5 is 0.5 of 0..10 but
    // 0.25 of 0..20.
    if (clamped == value_) {
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    // Equal limits leave no span to divide by.
    if (maxValue_ == minValue_) {
        return 0;
    }
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    float unit = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    setValue(minValue_ + (maxValue_ - minValue_) * unit);
}

void Slider::setMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::setMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

int Slider::axis() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom ? 1 : 0;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::OnEnable() {
    // Assigned without Set, so cutting a loaded 15 to a maximum of 10 notifies no listener.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float fraction = normalizedValue();
    if (fillRect_) {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        // At 0.25 the fill spans 0 to 0.25 along the axis, or 0.75 to 1 when reversed; across it,
        // it keeps the full 0 to 1.
        if (reversed()) {
            anchorMin[axis()] = 1 - fraction;
        } else {
            anchorMax[axis()] = fraction;
        }
        fillRect_->SetPlacement(anchorMin, anchorMax, fillRect_->anchoredPosition(), fillRect_->sizeDelta());
    }
    if (handleRect_) {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        // Equal anchors pin the handle to one point along the axis.
        anchorMin[axis()] = anchorMax[axis()] = reversed() ? 1 - fraction : fraction;
        handleRect_->SetPlacement(anchorMin, anchorMax, handleRect_->anchoredPosition(), handleRect_->sizeDelta());
    }
}

void Slider::MoveTo(Vector2 screenPosition) {
    // Anchors are fractions of the parent, so the pointer is measured in the parent's rectangle as
    // well.
    RectTransform* area =
        handleRect_ ? handleRect_->parentRectTransform() : (fillRect_ ? fillRect_->parentRectTransform() : nullptr);
    Vector2 local;
    if (area == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPosition, local)) {
        return;
    }
    Rect bounds = area->rect();
    float length = bounds.size()[axis()];
    if (length <= 0) {
        return;
    }
    // In a rectangle that starts at -100 and is 200 long, a local -50 gives 0.25.
    float along = std::clamp((local[axis()] - bounds.position()[axis()]) / length, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) {
        MoveTo(eventData.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Tested on every move, so a slider that stops being interactable in mid-drag stops following.
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) {
        MoveTo(eventData.position);
    }
}

} // namespace engine
