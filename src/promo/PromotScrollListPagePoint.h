/*
 * Declares the component that draws page dots, with its settings and its dot pool. It reads the
 * current page and page count from scrollPageSelect and does nothing on a refresh while that is
 * unset.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "src/promo/PromotScrollListPageSelect.h"

namespace parkgame {

// One dot per page of a paged list, the current page's dot marked by its sprite or colour.
class PromotScrollListPagePoint : public engine::Behaviour {
    ENGINE_COMPONENT(PromotScrollListPagePoint, engine::Behaviour)
public:
    engine::Ref<PromotScrollListPageSelect> scrollPageSelect;
    // When false, dots change just on Start and on explicit calls to FreshPointIndex.
    bool alwayFreshPointState = false;
    bool spriteChangeState = true;
    bool useNativeSize = true;
    std::shared_ptr<engine::Sprite> spriteOn;
    std::shared_ptr<engine::Sprite> spriteOff;
    bool colorChangeState = false;
    // Both colours start out equal, so turning on colorChangeState shows no difference until one
    // is changed.
    engine::Color colorOn{1, 1, 1, 1};
    engine::Color colorOff{1, 1, 1, 1};
    bool setPointPosiiton = true;
    bool alwaySetPointPosition = false;
    engine::Vector2 pointInitPosition{0, 0};
    // The step from one dot to the next; both axes count, so a slanted or vertical row is
    // possible.
    engine::Vector2 pointOffset{50, 0};
    engine::TextAnchor positionAlignment = engine::TextAnchor::MiddleCenter;
    engine::Ref<engine::Image> pointPrefab;
    engine::Ref<engine::RectTransform> pointParent;
    // Indexed by page; may hold spare inactive dots past the page count.
    std::vector<engine::Ref<engine::Image>> pointList;

    static void Describe(engine::TypeBuilder<PromotScrollListPagePoint>& t);

    void FreshPointIndex() { FreshPointIndex(false); }
    void FreshPointIndex(bool ignorePreState);
    void FreshPositions();
    void CheckPointCount(bool ignorePreState);
    void SetPointState(engine::Image* point, bool on, bool ignorePreState) const;
    static void MakePoints(std::vector<engine::Ref<engine::Image>>& points, engine::Image* prefab,
                           engine::RectTransform* parent, int count) {
        PromotScrollList::MakeItems(points, prefab, count, parent);
    }

    void Start() override;
    void Update() override;
};

} // namespace parkgame
