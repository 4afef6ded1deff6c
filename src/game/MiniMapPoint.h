#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "src/game/MiniPointType.h"

namespace parkgame {

// An object the minimap shows: it is tracked while enabled.
class MiniMapPoint : public engine::Behaviour {
    ENGINE_COMPONENT(MiniMapPoint, engine::Behaviour)
public:
    MiniPointType type = MiniPointType::Other;
    std::shared_ptr<engine::Sprite> pointSptite;
    // Its marker on the map while tracked.
    engine::Ref<engine::Image> inMiniMapUI;
    engine::Color uiColor = engine::Color::white();
    // Keep the marker on the map's border while the object is outside.
    bool alwaysShow = true;
    float width = 32;
    float height = 32;

    static void Describe(engine::TypeBuilder<MiniMapPoint>& t);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace parkgame
