#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, shown by a fill and a handle, set by pressing or
// dragging along the slider. Whole numbers round halves to even.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    ENGINE_COMPONENT(Slider, Selectable)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static void Describe(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    void setValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the way from the minimum to the maximum.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);
    float minValue() const { return minValue_; }
    void setMinValue(float value);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    const Ref<RectTransform>& fillRect() const { return fillRect_; }
    void setFillRect(RectTransform* fill);
    const Ref<RectTransform>& handleRect() const { return handleRect_; }
    void setHandleRect(RectTransform* handle);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    int axis() const;
    bool reversed() const;
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void MoveTo(Vector2 screenPosition);

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::Slider::Direction, {engine::Slider::Direction::LeftToRight, "LeftToRight"},
                  {engine::Slider::Direction::RightToLeft, "RightToLeft"},
                  {engine::Slider::Direction::BottomToTop, "BottomToTop"},
                  {engine::Slider::Direction::TopToBottom, "TopToBottom"})
