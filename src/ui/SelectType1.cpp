/*
 * Moves a rectangle with the pointer and, once the drag ends, lets it glide to a whole page.
 * OnDrag derives nowPage from the distance to the rest position stored by Awake, OnEndDrag may
 * turn one more page for a flick, and Update eases towards PageTarget while no drag is on. Page
 * numbers grow as the coordinate falls.
 */
#include "src/ui/SelectType1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace parkgame {

void SelectType1::Describe(engine::TypeBuilder<SelectType1>& t) {
    t.field("moveScale", &SelectType1::moveScale)
        .field("moveSpeed", &SelectType1::moveSpeed)
        .field("movePageByDragSpeed", &SelectType1::movePageByDragSpeed)
        .field("rectTransfrom", &SelectType1::rectTransfrom)
        .field("moveX", &SelectType1::moveX)
        .field("moveY", &SelectType1::moveY)
        .field("fixLimit", &SelectType1::fixLimit)
        .field("pageDistance", &SelectType1::pageDistance);
}

void SelectType1::Awake() {
    // On a 1600-pixel screen the scale is 0.5, so with moveScale 3 a 10-pixel drag moves the
    // rectangle 15 units. The minimum of 1 avoids a division by zero.
    screenScale = 800.0f / static_cast<float>(std::max(1, engine::Screen::width()));
    if (rectTransfrom) {
        oldAnchoredPosition = rectTransfrom->anchoredPosition();
    }
}

void SelectType1::OnPointerDown(engine::PointerEventData&) {
    oldPage = nowPage;
}

// With rest 0, three pages and a distance of 1280, far is -2560, so 100 becomes 0. Min and max
// keep the bounds in the order std::clamp requires when pageDistance is negative.
float SelectType1::Limit(float value, float rest) const {
    const float far = rest - pageDistance * static_cast<float>(std::max(0, maxPage - 1));
    return std::clamp(value, std::min(far, rest), std::max(far, rest));
}

void SelectType1::OnDrag(engine::PointerEventData& eventData) {
    if (!rectTransfrom) {
        return;
    }
    const engine::Vector2 offset = rectTransfrom->anchoredPosition() - oldAnchoredPosition;
    if (moveX) {
        // With a distance of 1280, an offset of -1900 gives 1.48 and page 1, while -1930 gives
        // page 2.
        nowPage = static_cast<int>(std::nearbyint(-(offset.x / pageDistance)));
    }
    if (moveY) {
        nowPage = static_cast<int>(std::nearbyint(-(offset.y / pageDistance)));
    }
    ClampPage();
    const engine::Vector2 step = eventData.delta * (moveScale * screenScale);
    engine::Vector2 position = rectTransfrom->anchoredPosition();
    if (moveX) {
        position.x += step.x;
    }
    if (moveY) {
        position.y += step.y;
    }
    if (fixLimit) {
        position.x = moveX ? Limit(position.x, oldAnchoredPosition.x) : position.x;
        position.y = moveY ? Limit(position.y, oldAnchoredPosition.y) : position.y;
    }
    rectTransfrom->setAnchoredPosition(position);
    draging = eventData.dragging;
    vec = eventData.delta;
}

void SelectType1::OnEndDrag(engine::PointerEventData&) {
    draging = false;
    // The drag itself has already changed the page since OnPointerDown, so a flick must not turn
    // another.
    if (nowPage != oldPage) {
        return;
    }
    const auto flick = [this](float step) {
        if (step > movePageByDragSpeed) {
            --nowPage;
        } else if (step < -movePageByDragSpeed) {
            ++nowPage;
        }
    };
    if (moveX) {
        flick(vec.x);
    }
    if (moveY) {
        flick(vec.y);
    }
    ClampPage();
}

engine::Vector2 SelectType1::PageTarget() const {
    engine::Vector2 target = oldAnchoredPosition;
    const float shift = -pageDistance * static_cast<float>(nowPage);
    if (moveX) {
        target.x += shift;
    }
    if (moveY) {
        target.y += shift;
    }
    return target;
}

void SelectType1::Update() {
    if (draging || !rectTransfrom) {
        return;
    }
    const engine::Vector2 from = rectTransfrom->anchoredPosition();
    const engine::Vector2 to = PageTarget();
    // At speed 5 and a frame of 0.02 this is a tenth of the remaining distance, so the glide slows
    // near its page.
    const float factor = moveSpeed * engine::Time::deltaTime();
    rectTransfrom->setAnchoredPosition(
        {engine::Math::Lerp(from.x, to.x, factor), engine::Math::Lerp(from.y, to.y, factor)});
}

} // namespace parkgame
