/*
 * Shows a row of dots for the pages of a page selector and marks the current one. A refresh first
 * brings the dot pool to the page count, placing the dots when the pool is rebuilt, and then sets
 * the sprite or colour of each live dot by comparing its index with the current page. Start
 * prepares the template and parent and forces one full refresh; later refreshes come from Update,
 * if switched on, or from callers.
 */
#include "src/promo/PromotScrollListPagePoint.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void PromotScrollListPagePoint::Describe(engine::TypeBuilder<PromotScrollListPagePoint>& t) {
    t.field("scrollPageSelect", &PromotScrollListPagePoint::scrollPageSelect)
        .field("alwayFreshPointState", &PromotScrollListPagePoint::alwayFreshPointState)
        .field("spriteChangeState", &PromotScrollListPagePoint::spriteChangeState)
        .field("useNativeSize", &PromotScrollListPagePoint::useNativeSize)
        .field("spriteOn", &PromotScrollListPagePoint::spriteOn)
        .field("spriteOff", &PromotScrollListPagePoint::spriteOff)
        .field("colorChangeState", &PromotScrollListPagePoint::colorChangeState)
        .field("colorOn", &PromotScrollListPagePoint::colorOn)
        .field("colorOff", &PromotScrollListPagePoint::colorOff)
        .field("setPointPosiiton", &PromotScrollListPagePoint::setPointPosiiton)
        .field("alwaySetPointPosition", &PromotScrollListPagePoint::alwaySetPointPosition)
        .field("pointInitPosition", &PromotScrollListPagePoint::pointInitPosition)
        .field("pointOffset", &PromotScrollListPagePoint::pointOffset)
        .field("positionAlignment", &PromotScrollListPagePoint::positionAlignment)
        .field("pointPrefab", &PromotScrollListPagePoint::pointPrefab)
        .field("pointParent", &PromotScrollListPagePoint::pointParent)
        .op("FreshPointIndex",
            static_cast<void (PromotScrollListPagePoint::*)()>(&PromotScrollListPagePoint::FreshPointIndex));
}

void PromotScrollListPagePoint::Start() {
    // Without an assigned template a plain image is built, but just when dots are drawn by sprite
    // at native size, since that gives it a look and a size. Template and parent must both be
    // settled before the refresh below, which makes the copies.
    if (!pointPrefab && spriteChangeState && useNativeSize) {
        engine::Ref<engine::GameObject> made = engine::GameObject::Create("pointPrefab");
        pointPrefab = made->AddComponent<engine::Image>();
        pointPrefab->setSprite(spriteOn);
        pointPrefab->SetNativeSize();
    }
    if (!pointParent) {
        pointParent = engine::RectTransform::Of(transform());
    }
    FreshPointIndex(true);
}

void PromotScrollListPagePoint::Update() {
    if (alwayFreshPointState) {
        FreshPointIndex(false);
    }
    if (alwaySetPointPosition) {
        FreshPositions();
    }
}

// ignorePreState forces the pool to be rebuilt and the sprites and colours to be written even
// where they look unchanged.
void PromotScrollListPagePoint::FreshPointIndex(bool ignorePreState) {
    if (!scrollPageSelect) {
        return;
    }
    CheckPointCount(ignorePreState);
    const int page = scrollPageSelect->nowPage();
    bool missing = false;
    for (std::size_t index = 0; index < pointList.size(); ++index) {
        // A destroyed dot keeps its place in the list until the pool is rebuilt, so the other
        // indexes still match their pages.
        if (!pointList[index]) {
            missing = true;
            continue;
        }
        SetPointState(pointList[index].get(), static_cast<int>(index) == page, ignorePreState);
    }
    // Done after the loop because the rebuild erases entries from pointList. It has to be forced:
    // the dead entries still count in the list's size, so an unforced check could find enough
    // dots.
    if (missing) {
        CheckPointCount(true);
    }
}

void PromotScrollListPagePoint::CheckPointCount(bool ignorePreState) {
    const int pages = scrollPageSelect ? scrollPageSelect->maxPage() : 0;
    // A single page needs no dot until a forced refresh.
    const int wanted = pages > 1 ? pages : 0;
    // Unforced calls act just when dots are lacking. With 5 dots and the pages down to 3 the call
    // returns here; a forced one leaves 3 active and 2 inactive for reuse.
    if (!ignorePreState && static_cast<int>(pointList.size()) >= wanted) {
        return;
    }
    MakePoints(pointList, pointPrefab.get(), pointParent.get(), pages);
    FreshPositions();
}

void PromotScrollListPagePoint::SetPointState(engine::Image* point, bool on, bool ignorePreState) const {
    if (spriteChangeState) {
        const std::shared_ptr<engine::Sprite>& sprite = on ? spriteOn : spriteOff;
        // The comparison spares unchanged dots a new sprite and resize when this runs each frame.
        // Native size follows the sprite, so it is applied again after a change.
        if (ignorePreState || point->sprite() != sprite) {
            point->setSprite(sprite);
            if (useNativeSize) {
                point->SetNativeSize();
            }
        }
    }
    if (colorChangeState) {
        const engine::Color& color = on ? colorOn : colorOff;
        if (ignorePreState || point->color != color) {
            point->color = color;
        }
    }
}

// Spaces the dots by pointOffset, with the alignment deciding which part of the row lies at
// pointInitPosition. Column 0 puts the first dot there, column 1 the middle and column 2 the last.
// With 5 pages, an offset of 50 and column 1, the span is 200, so x runs -100, -50, 0, 50, 100.
void PromotScrollListPagePoint::FreshPositions() {
    if (!scrollPageSelect || !setPointPosiiton) {
        return;
    }
    const float steps = static_cast<float>(scrollPageSelect->maxPage() - 1);
    const engine::Vector2 span{pointOffset.x * steps, pointOffset.y * steps};
    const int alignment = static_cast<int>(positionAlignment);
    const int row = alignment / 3;
    const int column = alignment % 3;
    // Row 0 puts the last dot at the initial y, row 1 the middle of the span and row 2 the first
    // dot.
    const float y = row == 1 ? -span.y / 2 : row == 0 ? -span.y : 0;
    const float x = column == 0 ? 0 : column == 1 ? -span.x / 2 : -span.x;
    const engine::Vector2 first{pointInitPosition.x + x, pointInitPosition.y + y};
    for (std::size_t index = 0; index < pointList.size(); ++index) {
        if (!pointList[index]) {
            continue;
        }
        const float step = static_cast<float>(index);
        auto* rect = engine::RectTransform::Of(pointList[index]->transform());
        rect->setAnchoredPosition({first.x + pointOffset.x * step, first.y + pointOffset.y * step});
    }
}

} // namespace parkgame
