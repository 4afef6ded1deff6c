/*
 * Keeps a value and a size between 0 and 1 and shows them by placing the handle's anchors along
 * its track. Drags and presses beside the handle are turned into values and go through Set, which
 * clamps, redraws and then notifies if the visible value changed. The direction enters only
 * through axis and reversed, so the rest of the code works with one coordinate and a flip.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// NaN needs its own test: comparisons with it are false, so std::clamp would hand it back.
float Unit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
} // namespace

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
    // Stored as given and brought into range when enabled, so that loading calls no listener.
    t.field("handleRect", &Scrollbar::handleRect_)
        .field("direction", &Scrollbar::direction_)
        .field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size_)
        .field("numberOfSteps", &Scrollbar::numberOfSteps_)
        .field("onValueChanged", &Scrollbar::onValueChanged);
    t.op("setValue", &Scrollbar::setValue).op("setSize", &Scrollbar::setSize);
}

float Scrollbar::value() const {
    // Five steps leave four gaps, so 0.3 becomes round(1.2) / 4 = 0.25. Only the reading snaps;
    // value_ keeps the finer position.
    if (numberOfSteps_ > 1) {
        float steps = static_cast<float>(numberOfSteps_ - 1);
        return Math::Round(value_ * steps) / steps;
    }
    return value_;
}

void Scrollbar::Set(float value, bool notify) {
    float before = this->value();
    value_ = Unit(value);
    UpdateVisuals();
    // Snapped values are compared, so movement within one step calls no listener. The handle is
    // already in place when listeners run.
    if (notify && this->value() != before) {
        onValueChanged.Invoke(this->value());
    }
}

void Scrollbar::setSize(float size) {
    size_ = Unit(size);
    UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
    numberOfSteps_ = std::max(steps, 0);
    Set(value_, true);
}

void Scrollbar::setDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::setHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

int Scrollbar::axis() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom ? 1 : 0;
}

bool Scrollbar::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Scrollbar::OnEnable() {
    value_ = Unit(value_);
    size_ = Unit(size_);
    numberOfSteps_ = std::max(numberOfSteps_, 0);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect_) {
        return;
    }
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    // The handle travels over the part of the track it does not cover: value 0.5 with size 0.2
    // gives anchors 0.4 to 0.6. Reversed directions measure the same distance from the far end.
    float movement = value() * (1 - size_);
    if (reversed()) {
        anchorMin[axis()] = 1 - movement - size_;
        anchorMax[axis()] = 1 - movement;
    } else {
        anchorMin[axis()] = movement;
        anchorMax[axis()] = movement + size_;
    }
    handleRect_->SetPlacement(anchorMin, anchorMax, handleRect_->anchoredPosition(), handleRect_->sizeDelta());
}

void Scrollbar::DragTo(Vector2 screenPosition) {
    RectTransform* track = handleRect_ ? handleRect_->parentRectTransform() : nullptr;
    Vector2 local;
    if (track == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPosition, local)) {
        return;
    }
    Rect area = track->rect();
    Vector2 handleCentre = local - grabOffset_ - area.position();
    // Half of the size given by the anchors is taken off, leaving out sizeDelta, to get the corner
    // that UpdateVisuals places. On a track of 200 with size 0.25 and no sizeDelta, a centre at
    // 100 gives a corner at 75; room is 150, so the value is 0.5.
    Vector2 handleCorner = handleCentre - (handleRect_->rect().size() - handleRect_->sizeDelta()) * 0.5f;
    float room = area.size()[axis()] * (1 - size_);
    // A handle that fills the track has nowhere to go, and dividing by its room would fail.
    if (room <= 0) {
        return;
    }
    float along = handleCorner[axis()] / room;
    setValue(reversed() ? 1 - along : along);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable() || !handleRect_) {
        return;
    }
    Vector2 inHandle;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handleRect_, eventData.position) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect_, eventData.position, inHandle)) {
        return;
    }
    // The sign tells on which side of the handle's origin the press fell. From top to bottom, a
    // press above the handle at value 0.4 and size 0.2 is positive, and the flip below turns it
    // into 0.2.
    float page = inHandle[axis()] < 0 ? -size_ : size_;
    setValue(value_ + (reversed() ? -page : page));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    grabOffset_ = {0, 0};
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable() || !handleRect_) {
        return;
    }
    Vector2 inHandle;
    // The press position is used because the pointer may have moved since. Keeping its distance
    // from the centre stops the handle from jumping; a drag begun on the bare track keeps 0 and
    // centres the handle on the pointer.
    if (RectTransformUtility::RectangleContainsScreenPoint(*handleRect_, eventData.pressPosition) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect_, eventData.pressPosition, inHandle)) {
        grabOffset_ = inHandle - handleRect_->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) {
        DragTo(eventData.position);
    }
}

} // namespace engine
