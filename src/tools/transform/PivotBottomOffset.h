#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// Finds how far its object's pivot lies above the lowest vertex of its mesh and moves the object by
// that, to stand a model on the ground.
class PivotBottomOffset : public engine::Behaviour {
    ENGINE_COMPONENT(PivotBottomOffset, engine::Behaviour)
public:
    float offset = 0;
    float lowest = 0;

    static void Describe(engine::TypeBuilder<PivotBottomOffset>& t);

    // Without a mesh, or with one without vertices, logs and keeps the last values.
    void CaculateOffset();
    void MoveOffset();
    void MoveLower();
    void SetGroudPosition();
    // Moves the object by `targetOffset` along the world up axis.
    void MoveTargetOffset(float targetOffset);
};

} // namespace parkgame
