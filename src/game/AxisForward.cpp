/*
 * Turns its object to face the target on each Update, and leaves it as it is without one.
 */
#include "src/game/AxisForward.h"

namespace parkgame {

void AxisForward::Describe(engine::TypeBuilder<AxisForward>& t) {
    t.field("targetTransform", &AxisForward::targetTransform)
        .field("rotationAdjust", &AxisForward::rotationAdjust)
        .op("LookForwardWithAxis", &AxisForward::LookForwardWithAxis);
}

void AxisForward::LookForwardWithAxis() {
    if (!targetTransform) {
        return;
    }
    engine::Transform* self = transform();
    self->LookAt(targetTransform.get(), self->root()->up());
    // Has to follow LookAt, which sets the rotation afresh, so the adjustment does not add up over
    // frames.
    self->Rotate(engine::Vector3(0, 0, rotationAdjust));
}

} // namespace parkgame
