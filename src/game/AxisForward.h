#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// Points a dial or a part at its target, upright to its root, turned by `rotationAdjust` about its
// own forward axis.
class AxisForward : public engine::Behaviour {
    ENGINE_COMPONENT(AxisForward, engine::Behaviour)
public:
    engine::Ref<engine::Transform> targetTransform;
    float rotationAdjust = 0;

    static void Describe(engine::TypeBuilder<AxisForward>& t);

    void LookForwardWithAxis();
    void Update() override { LookForwardWithAxis(); }
};

} // namespace parkgame
