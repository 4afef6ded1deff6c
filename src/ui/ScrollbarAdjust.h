#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace parkgame {

// Puts a copy of a scrollbar's handle in its place, anchored at the bar's centre, with a wider invisible
// drag area behind it; the copy follows the scrollbar's value, and dragging the copy sets the value.
class ScrollbarAdjust : public engine::Behaviour,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerDownHandler {
    ENGINE_COMPONENT(ScrollbarAdjust, engine::Behaviour)
public:
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollBarRect;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> targetCloneHandle;
    engine::Vector2 targetAnchorPosition{0, 0};
    engine::Ref<engine::RectTransform> expandArea;
    float expandScrollBarAreaValue = 1;
    bool drag = false;

    static void Describe(engine::TypeBuilder<ScrollbarAdjust>& t);

    void CloneHandle();
    void SetExpandArea();
    void SetAnchor();
    void AdjustRect();
    void AdjustScrollValue();
    void ClampHandle();
    float OffsetValue(float offset, float length) const;
    float OffsetPercent() const;
    float MaxOffsetValue() const;
    void UpDateScrollRect() {}

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void Start() override;
    void Update() override;

private:
    bool Vertical() const;
    // -1 for bars that run top to bottom or right to left.
    float Sign() const;
    float Length() const;
    void PlaceAt(engine::Vector2 screenPosition);
    engine::RectTransform* CopyHandle(const char* name);
};

} // namespace parkgame
