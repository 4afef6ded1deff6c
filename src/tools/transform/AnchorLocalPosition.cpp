/*
 * Multiplies the object's local position by `anchorValue` and moves its direct children back; the
 * default of zero puts it on its parent's origin.
 */
#include "src/tools/transform/AnchorLocalPosition.h"

#include "engine/core/Transform.h"

namespace parkgame {

void AnchorLocalPosition::Describe(engine::TypeBuilder<AnchorLocalPosition>& t) {
    t.field("anchorValue", &AnchorLocalPosition::anchorValue);
    t.op("SetToAnchorPositionWithoutChangeChildren", &AnchorLocalPosition::SetToAnchorPositionWithoutChangeChildren);
}

void AnchorLocalPosition::SetToAnchorPositionWithoutChangeChildren() {
    engine::Transform& self = *transform();
    const engine::Vector3 before = self.position();
    self.setLocalPosition(self.localPosition() * anchorValue);
    // Measured in world space, since a rotated or scaled parent makes this differ from the change
    // in local position.
    const engine::Vector3 moved = self.position() - before;
    for (engine::Transform* child : self.children()) {
        child->setPosition(child->position() - moved);
    }
}

} // namespace parkgame
