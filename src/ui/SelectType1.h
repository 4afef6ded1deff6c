#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/PageSelect.h"

namespace parkgame {

// A swipe pager: the rectangle follows the finger, rests on whole pages, and a quick flick turns one page.
class SelectType1 : public PageSelect,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerDownHandler {
    ENGINE_COMPONENT(SelectType1, PageSelect)
public:
    bool draging = false;
    float moveScale = 3;
    float moveSpeed = 5;
    // The last drag step, in screen pixels, beyond which a drag counts as a flick.
    float movePageByDragSpeed = 50;
    engine::Ref<engine::RectTransform> rectTransfrom;
    bool moveX = true;
    bool moveY = false;
    bool fixLimit = false;
    float pageDistance = 1280;
    engine::Vector2 vec{0, 0};
    engine::Vector2 oldPosition{0, 0};
    // Where the rectangle rests on page 0.
    engine::Vector2 oldAnchoredPosition{0, 0};
    int oldPage = 0;
    float screenScale = 1;

    static void Describe(engine::TypeBuilder<SelectType1>& t);

    // Where the rectangle rests on the current page.
    engine::Vector2 PageTarget() const;

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;

private:
    float Limit(float value, float rest) const;
};

} // namespace parkgame
