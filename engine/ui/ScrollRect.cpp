/*
 * Moves a content rectangle within a view in answer to dragging, the wheel, scrollbars and its own
 * velocity. The pointer handlers place the content at once, while LateUpdate applies spring and
 * inertia, measures the drag speed and reports changes to scrollbars and listeners. ViewBounds and
 * ContentBounds measure both rectangles in the view's local space, and CalculateOffset turns them
 * into the correction that brings the content back over the view. Scrollbars are listened to from
 * OnEnable until OnDisable, and updatingScrollbars_ breaks the loop between them and the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// How far content pulled `overStretch` past an edge shows: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // The result levels off towards viewSize: with a view of 100, a stretch of 100 gives 1 - 1 /
    // 1.55, so about 35 units show, and a stretch of 200 shows about 52.
    float pulled = 1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1);
    return std::copysign(pulled * viewSize, overStretch);
}

bool Finite(Vector2 value) {
    return std::isfinite(value.x) && std::isfinite(value.y);
}

} // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar_)
        .field("onValueChanged", &ScrollRect::onValueChanged);
    t.op("StopMovement", &ScrollRect::StopMovement)
        .op("setNormalizedPosition", &ScrollRect::setNormalizedPosition)
        .op("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
        .op("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
}

void ScrollRect::OnAttached() {
    RectTransform::Require(*gameObject());
}

void ScrollRect::OnEnable() {
    Listen(horizontalScrollbar_.get(), 0);
    Listen(verticalScrollbar_.get(), 1);
}

// Ending the drag here means later OnDrag calls are ignored until a new OnBeginDrag, even if the
// component is enabled again while the pointer is still held.
void ScrollRect::OnDisable() {
    StopListening();
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::Listen(Scrollbar* scrollbar, int axis) {
    if (scrollbar == nullptr) {
        return;
    }
    Ref<ScrollRect> self(this);
    ListenerId id = scrollbar->onValueChanged.AddListener([self, axis](float value) {
        if (self && !self->updatingScrollbars_) {
            self->SetNormalizedPosition(value, axis);
        }
    });
    // The scrollbar is stored with its id because the setters overwrite the member before
    // StopListening runs, so the old scrollbar can be reached only through this list.
    listening_.emplace_back(scrollbar, id);
}

void ScrollRect::StopListening() {
    for (const auto& [scrollbar, id] : listening_) {
        if (scrollbar) {
            scrollbar->onValueChanged.RemoveListener(id);
        }
    }
    listening_.clear();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* scrollbar) {
    horizontalScrollbar_ = scrollbar;
    if (isActiveAndEnabled()) {
        // OnEnable listens to both scrollbars, so the list must be emptied first or the unchanged
        // one would call back twice. While disabled nothing is registered, and the next OnEnable
        // picks up the new scrollbar.
        StopListening();
        OnEnable();
    }
}

void ScrollRect::setVerticalScrollbar(Scrollbar* scrollbar) {
    verticalScrollbar_ = scrollbar;
    if (isActiveAndEnabled()) {
        StopListening();
        OnEnable();
    }
}

bool ScrollRect::IsActive() const {
    return isActiveAndEnabled() && content;
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : RectTransform::Of(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewRect();
    if (view == nullptr) {
        return {};
    }
    Rect area = view->rect();
    return {area.position(), area.position() + area.size()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = viewRect();
    if (!content || view == nullptr) {
        return {};
    }
    Matrix4x4 toView = view->worldToLocalMatrix();
    // Starting from inverted extremes lets the first corner replace both ends. Taking all the
    // corners gives an upright box in view space even when the content is rotated.
    Bounds bounds{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector3& corner : content->GetWorldCorners()) {
        Vector2 local = Vector2(toView * Vector4(corner, 1));
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    // Content smaller than the view counts as the view's size, grown about its pivot.
    Bounds viewBounds = ViewBounds();
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewBounds.size()[axis] - bounds.size()[axis];
        if (excess > 0) {
            // The shift keeps the pivot's edge in place. For a view 100 wide and content from 0 to
            // 40 with pivot 0, excess is 60 and the centre becomes 20 + 30 = 50, giving 0 to 100;
            // pivot 0.5 would leave the centre at 20.
            float centre = (bounds.min[axis] + bounds.max[axis]) / 2 - excess * (pivot[axis] - 0.5f);
            bounds.min[axis] = centre - viewBounds.size()[axis] / 2;
            bounds.max[axis] = centre + viewBounds.size()[axis] / 2;
        }
    }
    return bounds;
}

// Works on the bounds as they are now, shifted by delta, so a caller can test a position before
// applying it. Axes that do not scroll, and Unrestricted movement, give 0. Gaps within 0.001 count
// as none, which keeps rounding from waking the spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Bounds view = ViewBounds();
    Bounds moved = ContentBounds();
    moved.min += delta;
    moved.max += delta;
    if (horizontal) {
        // Content that fits shows from its left edge.
        float towardsLeft = view.min.x - moved.min.x;
        float towardsRight = view.max.x - moved.max.x;
        // With a view from 0 to 100 and content moved to start at 20, towardsLeft is -20 and the
        // content must go back left by 20. The right edge is looked at only when there is no gap
        // on the left.
        if (towardsLeft < -0.001f) {
            offset.x = towardsLeft;
        } else if (towardsRight > 0.001f) {
            offset.x = towardsRight;
        }
    }
    if (vertical) {
        // Content that fits shows from its top.
        float towardsTop = view.max.y - moved.max.y;
        float towardsBottom = view.min.y - moved.min.y;
        if (towardsTop > 0.001f) {
            offset.y = towardsTop;
        } else if (towardsBottom < -0.001f) {
            offset.y = towardsBottom;
        }
    }
    return offset;
}

// Every anchored move passes through here, so a locked axis keeps its current coordinate whatever
// the caller worked out. The caller must have checked that content is set.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 current = content->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // NaN differs from everything, so the comparison alone would let it through to the transform.
    if (position != current && Finite(position)) {
        content->setAnchoredPosition(position);
    }
}

// A press stops coasting content before any drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        velocity_ = {0, 0};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || view == nullptr) {
        return;
    }
    pointerStartLocalCursor_ = {0, 0};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive() || view == nullptr) {
        return;
    }
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, cursor)) {
        return;
    }
    // The position is worked out from where the drag began, not from the last frame, so the
    // resistance added below does not build up from one event to the next.
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis) {
            // The offset has just put the content back at the edge; subtracting the damped part
            // lets it show past the edge on the side it was pulled to. In Clamped mode this is
            // skipped and the content stops at the edge.
            if (offset[axis] != 0) {
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) {
        return;
    }
    LayoutRebuilder::RebuildDirtyLayouts();
    // The wheel turned up shows what is above: the content moves down.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    if (vertical && !horizontal) {
        // With a single scrolling axis the stronger wheel direction drives it: for a vertical
        // view, a delta of (3, -1) becomes (0, 3).
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is held at the edges here; in Elastic mode the content may overshoot and
    // LateUpdate springs it back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    // Pending layout is brought up to date before measuring, since the offset and bounds below
    // depend on the content's size.
    LayoutRebuilder::RebuildDirtyLayouts();
    float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    if (deltaTime > 0 && !dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring comes before the inertia test, so content past an edge returns even with
            // inertia off. Each axis chooses for itself: one can spring back while the other
            // coasts.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] = Math::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity,
                                                  Math::Infinity, deltaTime);
                velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising the rate to deltaTime makes the slowdown independent of frame rate: at
                // 0.135, a speed of 1000 is down to 135 after a second, however many frames that
                // took. Speeds under 1 are cut to 0 so that the motion ends.
                velocity_[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::abs(velocity_[axis]) < 1 || !std::isfinite(velocity_[axis])) {
                    velocity_[axis] = 0;
                }
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // This must run before previousPosition_ is updated below, as it measures the movement since
    // then. The blend smooths jerky pointer input: a frame of 0.02 seconds takes over a fifth of
    // the difference, and one of 0.1 or longer all of it. The result is the speed the content
    // keeps on release.
    if (deltaTime > 0 && dragging_ && inertia) {
        Vector2 measured = (content->anchoredPosition() - previousPosition_) / deltaTime;
        velocity_ += (measured - velocity_) * std::min(deltaTime * 10, 1.0f);
    }
    Bounds view = ViewBounds();
    Bounds contentBounds = ContentBounds();
    // Read before the listeners run and stored after them, so if a listener moves the content, the
    // next LateUpdate still sees a difference and reports it.
    Vector2 position = content->anchoredPosition();
    if (view != previousViewBounds_ || contentBounds != previousContentBounds_ || position != previousPosition_) {
        UpdateScrollbars(CalculateOffset({0, 0}));
        onValueChanged.Invoke(normalizedPosition());
        previousViewBounds_ = view;
        previousContentBounds_ = contentBounds;
        previousPosition_ = position;
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    Bounds view = ViewBounds();
    Bounds contentBounds = ContentBounds();
    // Setting a value can call the listener added in Listen. Without this flag a scrollbar that
    // snaps to steps, or clamps an overshoot to 0 or 1, would push its own value back onto the
    // content and stop its motion.
    updatingScrollbars_ = true;
    Scrollbar* scrollbars[2] = {horizontalScrollbar_.get(), verticalScrollbar_.get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (scrollbars[axis] == nullptr) {
            continue;
        }
        float contentSize = contentBounds.size()[axis];
        // The handle shrinks while the content is pulled past an edge: a view of 100 over content
        // of 400 shows 0.25, but 0.2 when 20 units past it.
        float shown = contentSize > 0 ? (view.size()[axis] - std::abs(offset[axis])) / contentSize : 1.0f;
        scrollbars[axis]->setSize(shown);
        scrollbars[axis]->setValue(NormalizedPosition(axis));
    }
    updatingScrollbars_ = false;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view = ViewBounds();
    Bounds contentBounds = ContentBounds();
    float hidden = contentBounds.size()[axis] - view.size()[axis];
    // With nothing hidden the division below has no meaning, so the answer is just one end or the
    // other. Otherwise a view starting at 0, with content from -75 to 225, hides 200 and gives 75
    // / 200 = 0.375. Overshooting content gives values outside 0 to 1.
    if (hidden <= 0.001f) {
        return view.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
    }
    return (view.min[axis] - contentBounds.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float position, int axis) {
    if (!content || !std::isfinite(position)) {
        return;
    }
    LayoutRebuilder::RebuildDirtyLayouts();
    Bounds view = ViewBounds();
    Bounds contentBounds = ContentBounds();
    float hidden = contentBounds.size()[axis] - view.size()[axis];
    // The inverse of NormalizedPosition: 0.375 with 200 hidden puts the content's minimum 75 below
    // the view's. The position is not clamped, so values outside 0 to 1 go past the edges.
    float wantedMinimum = view.min[axis] - position * hidden;
    Vector3 local = content->localPosition();
    float target = local[axis] + wantedMinimum - contentBounds.min[axis];
    // Differences up to 0.01 are ignored, so setting the present position again neither moves the
    // content nor kills its speed. A real move clears the axis's velocity, or inertia would carry
    // the content off the requested place.
    if (std::abs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        content->setLocalPosition(local);
        velocity_[axis] = 0;
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition(position, 0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}
void ScrollRect::setVerticalNormalizedPosition(float position) {
    SetNormalizedPosition(position, 1);
}

} // namespace engine
