#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace parkgame {

// Snaps its object's local position, rotation and scale to multiples of a unit per axis; a unit of 0
// or less leaves that axis as it is.
class SnapTransformValue : public engine::Behaviour {
    ENGINE_COMPONENT(SnapTransformValue, engine::Behaviour)
public:
    engine::Vector3 localPositionSnapUnit{0, 0, 0};
    engine::Vector3 localRotationSnapUnit{0, 0, 0};
    engine::Vector3 localScaleSnapUnit{0, 0, 0};

    static void Describe(engine::TypeBuilder<SnapTransformValue>& t);

    void SnapValue();
    void SnapLocalPosition();
    void SnapLocalRotaiton();
    void SnapLocalScale();
    static engine::Vector3 snapVector3(engine::Vector3 targetValue, engine::Vector3 snapVector3Unit);
    // The nearest multiple of the unit; exactly halfway goes to the multiple nearer zero.
    static float snapFloat(float targetValue, float snapFloatUnit);
};

} // namespace parkgame
