#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A handle that slides along a track. `value` (0..1) is where it is, `size` (0..1) how much of the
// track it covers; with `numberOfSteps` above 1 the value snaps to that many positions. Dragging the
// handle moves it with the pointer; pressing the track beside it moves it a page (its size) towards
// the pointer.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
    ENGINE_COMPONENT(Scrollbar, Selectable)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static void Describe(TypeBuilder<Scrollbar>& t);

    float value() const;
    void setValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return size_; }
    void setSize(float size);
    int numberOfSteps() const { return numberOfSteps_; }
    void setNumberOfSteps(int steps);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    const Ref<RectTransform>& handleRect() const { return handleRect_; }
    void setHandleRect(RectTransform* handle);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    int axis() const;
    bool reversed() const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void DragTo(Vector2 screenPosition);

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> handleRect_;
    // Where in the handle it was grabbed, from its centre.
    Vector2 grabOffset_{0, 0};
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::Scrollbar::Direction, {engine::Scrollbar::Direction::LeftToRight, "LeftToRight"},
                  {engine::Scrollbar::Direction::RightToLeft, "RightToLeft"},
                  {engine::Scrollbar::Direction::BottomToTop, "BottomToTop"},
                  {engine::Scrollbar::Direction::TopToBottom, "TopToBottom"})
