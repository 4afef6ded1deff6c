#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {


// A view onto content larger than it. Dragging moves the content with the pointer; let go, the
// content keeps its speed and slows down (inertia), and once past the edges it springs back
// (Elastic), stops at them (Clamped) or goes anywhere (Unrestricted). The motion runs in LateUpdate
// in real time, so it keeps going while game time is stopped. The normalised position is 0 at the
// left and bottom and 1 at the right and top; scrollbars follow it and move it.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect, Behaviour)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    static void Describe(TypeBuilder<ScrollRect>& t);

    Ref<RectTransform> content;
    // The visible area; the scroll rect's own rectangle when none is set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its speed the content keeps after a second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;

    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void setHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void setVerticalScrollbar(Scrollbar* scrollbar);

    // Canvas units per second of the content.
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 velocity) { velocity_ = velocity; }
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float position);
    void StopMovement() { velocity_ = {0, 0}; }
    RectTransform* viewRect() const;
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min{0, 0};
        Vector2 max{0, 0};
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    bool IsActive() const;
    Bounds ViewBounds() const;
    // The content's bounds in the view's space, widened to the view where it is smaller.
    Bounds ContentBounds() const;
    // How far the content must move, after moving it by `delta`, to cover the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float position, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateScrollbars(Vector2 offset);
    void Listen(Scrollbar* scrollbar, int axis);
    void StopListening();

    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    // What the last LateUpdate saw, to tell when the position changed.
    Vector2 previousPosition_{0, 0};
    Bounds previousViewBounds_;
    Bounds previousContentBounds_;
    std::vector<std::pair<Ref<Scrollbar>, ListenerId>> listening_;
    // Set while the scroll rect moves its scrollbars, so that their change does not come back.
    bool updatingScrollbars_ = false;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, {engine::ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                  {engine::ScrollRect::MovementType::Elastic, "Elastic"},
                  {engine::ScrollRect::MovementType::Clamped, "Clamped"})
