#pragma once

#include "engine/core/Behaviour.h"
#include "src/tools/editor/Gizmos.h"

namespace parkgame {

// A painted item; while selected in the scene editor it marks its pivot with a small red sphere.
class ZomaPaintItem : public engine::Behaviour, public GizmoDrawer {
    ENGINE_COMPONENT(ZomaPaintItem, engine::Behaviour)
public:
    engine::Vector3 offset{0, 0, 0};
    float pivotRang = 0.1f;

    static void Describe(engine::TypeBuilder<ZomaPaintItem>& t) {
        t.field("offset", &ZomaPaintItem::offset).field("pivotRang", &ZomaPaintItem::pivotRang);
    }

    void OnDrawGizmosSelected() override;
};

} // namespace parkgame
