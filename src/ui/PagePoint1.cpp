/*
 * Makes one image per page of a PageSelect, sets them out in a line and gives the current page its
 * own sprite. Start only schedules Creat, which fills `points`; from then on Update repaints from
 * nowPage every frame, so a page change needs no call here. maxPage is read in Creat alone, so a
 * new page count shows only after another Creat.
 */
#include "src/ui/PagePoint1.h"

#include <string>

#include "engine/core/GameObject.h"

namespace parkgame {

void PagePoint1::Describe(engine::TypeBuilder<PagePoint1>& t) {
    t.field("choosePoint", &PagePoint1::choosePoint)
        .field("noChoosePoint", &PagePoint1::noChoosePoint)
        .field("xDistance", &PagePoint1::xDistance)
        .field("yDistance", &PagePoint1::yDistance)
        .field("positionOffset", &PagePoint1::positionOffset)
        .field("selector", &PagePoint1::selector)
        .field("freashPositionInRuntime", &PagePoint1::freashPositionInRuntime)
        .op("Creat", &PagePoint1::Creat);
}

void PagePoint1::Start() {
    points.clear();
    // The name must match the op registered in Describe.
    Invoke("Creat", 0.1f);
}

void PagePoint1::Creat() {
    for (const engine::Ref<engine::Image>& point : points) {
        if (point) {
            engine::Object::Destroy(point->gameObject());
        }
    }
    points.clear();
    const int pages = selector ? selector->maxPage : 0;
    for (int page = 0; page < pages; ++page) {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("point" + std::to_string(page));
        engine::RectTransform* rect = engine::RectTransform::Require(*object);
        auto* image = object->AddComponent<engine::Image>();
        rect->setSizeDelta({0, 0});
        rect->SetParent(transform(), true);
        // Joining the parent with the world pose kept can change the local scale, so it is set
        // after SetParent.
        rect->setLocalScale({1, 1, 1});
        points.push_back(image);
    }
    FreashPosition();
}

// With the default distances 10 and 0 and no offset, dots 0, 1 and 2 sit at x 0, 10 and 20.
void PagePoint1::FreashPosition() {
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (!points[index]) {
            continue;
        }
        const float step = static_cast<float>(index);
        engine::RectTransform::Of(points[index]->transform())
            ->setAnchoredPosition(engine::Vector2{xDistance * step, yDistance * step} + positionOffset);
    }
}

void PagePoint1::FreashPoint() {
    if (points.empty() || !selector) {
        return;
    }
    for (const engine::Ref<engine::Image>& point : points) {
        if (point) {
            point->setSprite(noChoosePoint);
            point->SetNativeSize();
        }
    }
    const int page = selector->nowPage;
    // nowPage is not clamped here: outside the dots, every dot keeps the unchosen sprite.
    if (page < 0 || page >= static_cast<int>(points.size()) || !points[page]) {
        return;
    }
    points[page]->setSprite(choosePoint);
    points[page]->SetNativeSize();
}

void PagePoint1::Update() {
    if (freashPositionInRuntime) {
        FreashPosition();
    }
    FreashPoint();
}

} // namespace parkgame
