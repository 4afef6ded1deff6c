#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "src/ui/PageSelect.h"

namespace parkgame {

// One dot per page of a pager, the current page's dot drawn with its own picture.
class PagePoint1 : public engine::Behaviour {
    ENGINE_COMPONENT(PagePoint1, engine::Behaviour)
public:
    std::shared_ptr<engine::Sprite> choosePoint;
    std::shared_ptr<engine::Sprite> noChoosePoint;
    std::vector<engine::Ref<engine::Image>> points;
    float xDistance = 10;
    float yDistance = 0;
    engine::Vector2 positionOffset{0, 0};
    engine::Ref<PageSelect> selector;
    bool freashPositionInRuntime = false;

    static void Describe(engine::TypeBuilder<PagePoint1>& t);

    void Creat();
    void FreashPosition();
    void FreashPoint();

    void Start() override;
    void Update() override;
};

} // namespace parkgame
