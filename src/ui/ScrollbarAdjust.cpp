/*
 * Stands a copy in for a scrollbar's handle and sizes, places and drags that copy itself. Start
 * hides the handle's image and prepares the copy and a transparent, resizable area. Update then
 * refreshes the copy's size and passes data one way, chosen by `drag`: from handle position to
 * scrollbar value while a pointer is down, from value to position otherwise. OffsetPercent and
 * OffsetValue are two directions of one formula and must change together.
 */
#include "src/ui/ScrollbarAdjust.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace parkgame {

namespace {

using Direction = engine::Scrollbar::Direction;

// With anchors and pivot in the middle, anchoredPosition counts from the parent's centre and
// sizeDelta is the size itself; the offset formulas and the sizes set below rely on both.
void Centre(engine::RectTransform& rect) {
    rect.setAnchorMin({0.5f, 0.5f});
    rect.setAnchorMax({0.5f, 0.5f});
    rect.setPivot({0.5f, 0.5f});
    rect.setLocalRotation(engine::Quaternion(1, 0, 0, 0));
    rect.setLocalScale({1, 1, 1});
}

} // namespace

void ScrollbarAdjust::Describe(engine::TypeBuilder<ScrollbarAdjust>& t) {
    t.field("scrollbar", &ScrollbarAdjust::scrollbar)
        .field("scrollRect", &ScrollbarAdjust::scrollRect)
        .field("scrollBarRect", &ScrollbarAdjust::scrollBarRect)
        .field("handle", &ScrollbarAdjust::handle)
        .field("targetCloneHandle", &ScrollbarAdjust::targetCloneHandle)
        .field("expandArea", &ScrollbarAdjust::expandArea)
        .field("expandScrollBarAreaValue", &ScrollbarAdjust::expandScrollBarAreaValue);
}

bool ScrollbarAdjust::Vertical() const {
    const Direction direction = scrollbar->direction();
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

// In these two directions a rising value moves the handle towards negative coordinates.
float ScrollbarAdjust::Sign() const {
    const Direction direction = scrollbar->direction();
    return direction == Direction::TopToBottom || direction == Direction::RightToLeft ? -1.0f : 1.0f;
}

float ScrollbarAdjust::Length() const {
    const engine::Vector2 size = scrollBarRect->rect().size();
    return Vertical() ? size.y : size.x;
}

engine::RectTransform* ScrollbarAdjust::CopyHandle(const char* name) {
    engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(handle->gameObject(), handle->parent(), false);
    if (name != nullptr) {
        copy->setName(name);
    }
    return engine::RectTransform::Of(copy->transform());
}

void ScrollbarAdjust::Start() {
    CloneHandle();
}

void ScrollbarAdjust::CloneHandle() {
    if (!handle) {
        return;
    }
    // Done before any copying, so new copies start with their Image off and have to switch it on
    // themselves.
    if (auto* image = handle->gameObject()->GetComponent<engine::Image>()) {
        image->setEnabled(false);
    }
    SetExpandArea();
    SetAnchor();
}

// An area that is already set keeps its image and is only placed and sized. The factor widens it
// across the bar: a vertical bar of 20 by 200 with factor 3 gives 60 by 200.
void ScrollbarAdjust::SetExpandArea() {
    if (!handle || !scrollbar || !scrollBarRect) {
        return;
    }
    if (!expandArea) {
        expandArea = CopyHandle("ExpandScrollArea");
        if (auto* image = expandArea->gameObject()->GetComponent<engine::Image>()) {
            image->setEnabled(true);
            image->color = engine::Color{1, 1, 1, 0};
        }
    }
    Centre(*expandArea);
    expandArea->setAnchoredPosition({0, 0});
    const engine::Vector2 bar = scrollBarRect->rect().size();
    expandArea->setSizeDelta(Vertical() ? engine::Vector2{bar.x * expandScrollBarAreaValue, bar.y}
                                        : engine::Vector2{bar.x, bar.y * expandScrollBarAreaValue});
}

// Update calls this every frame, so the copy follows the scrollbar's size: a vertical bar of 20 by
// 200 at size 0.25 gives a handle of 20 by 50.
void ScrollbarAdjust::SetAnchor() {
    if (!handle || !scrollbar || !scrollBarRect) {
        return;
    }
    if (!targetCloneHandle) {
        targetCloneHandle = CopyHandle(nullptr);
        if (auto* image = targetCloneHandle->gameObject()->GetComponent<engine::Image>()) {
            image->setEnabled(true);
            scrollbar->targetGraphic = image;
        }
    }
    Centre(*targetCloneHandle);
    const engine::Vector2 bar = scrollBarRect->rect().size();
    targetCloneHandle->setSizeDelta(Vertical() ? engine::Vector2{bar.x, bar.y * scrollbar->size()}
                                               : engine::Vector2{bar.x * scrollbar->size(), bar.y});
}

// The handle's distance from the middle as a share of the bar's length; only 1 - size of the bar
// is free to travel. Value 1 at size 0.2 gives 0.5 * 0.8 = 0.4, which is 80 on a bar of 200.
float ScrollbarAdjust::OffsetPercent() const {
    return (scrollbar->value() - 0.5f) * (1 - scrollbar->size());
}

// Turns a distance back into a value: 80 on a bar of 200 at size 0.2 gives 0.4 / 0.8 + 0.5 = 1.
float ScrollbarAdjust::OffsetValue(float offset, float length) const {
    const float free = 1 - scrollbar->size();
    // A handle as long as the bar cannot move: the value stays where it is.
    if (free <= 0 || length == 0) {
        return scrollbar->value();
    }
    return offset / length / free + 0.5f;
}

float ScrollbarAdjust::MaxOffsetValue() const {
    return (1 - scrollbar->size()) * 0.5f;
}

void ScrollbarAdjust::AdjustRect() {
    engine::Vector2 position = targetCloneHandle->anchoredPosition();
    const float along = OffsetPercent() * Length() * Sign();
    (Vertical() ? position.y : position.x) = along;
    targetCloneHandle->setAnchoredPosition(position);
    targetAnchorPosition = position;
}

void ScrollbarAdjust::AdjustScrollValue() {
    const engine::Vector2 position = targetCloneHandle->anchoredPosition();
    const float along = (Vertical() ? position.y : position.x) * Sign();
    scrollbar->setValue(OffsetValue(along, Length()));
}

// Forces the cross coordinate to 0, so a pointer straying sideways does not pull the handle off
// the bar. At size 0.2 a bar of 200 allows -80 to 80. The size must not exceed 1, since std::clamp
// needs its lower bound no higher than its upper one.
void ScrollbarAdjust::ClampHandle() {
    if (!targetCloneHandle || !scrollbar || !scrollBarRect) {
        return;
    }
    const float limit = MaxOffsetValue();
    const engine::Vector2 bar = scrollBarRect->rect().size();
    engine::Vector2 position = targetCloneHandle->anchoredPosition();
    if (Vertical()) {
        position = {0, std::clamp(position.y, -bar.y * limit, bar.y * limit)};
    } else {
        position = {std::clamp(position.x, -bar.x * limit, bar.x * limit), 0};
    }
    targetCloneHandle->setAnchoredPosition(position);
}

// Uses the screen position as a world position, so the two spaces must coincide. Clamping follows
// because it corrects the anchored position that this move produces.
void ScrollbarAdjust::PlaceAt(engine::Vector2 screenPosition) {
    if (targetCloneHandle) {
        targetCloneHandle->setPosition({screenPosition.x, screenPosition.y, 0});
    }
    ClampHandle();
}

void ScrollbarAdjust::OnPointerDown(engine::PointerEventData& eventData) {
    drag = true;
    PlaceAt(eventData.position);
}

void ScrollbarAdjust::OnDrag(engine::PointerEventData& eventData) {
    PlaceAt(eventData.position);
}

// `drag` stays set here; OnPointerUp clears it.
void ScrollbarAdjust::OnEndDrag(engine::PointerEventData& eventData) {
    PlaceAt(eventData.position);
}

void ScrollbarAdjust::OnPointerUp(engine::PointerEventData& eventData) {
    if (targetCloneHandle) {
        targetCloneHandle->setPosition({eventData.position.x, eventData.position.y, 0});
    }
    // From the next Update on, the scrollbar's value places the handle again.
    drag = false;
    ClampHandle();
}

void ScrollbarAdjust::Update() {
    if (!targetCloneHandle || !scrollbar || !scrollBarRect) {
        // Switched off this way, the component stays idle until something enables it again.
        setEnabled(false);
        return;
    }
    SetAnchor();
    if (drag) {
        AdjustScrollValue();
    } else {
        AdjustRect();
    }
}

} // namespace parkgame
