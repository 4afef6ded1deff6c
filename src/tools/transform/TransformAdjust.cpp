/*
 * Applies adjustValue to the one property chosen by targetProperties, once for each call of
 * Adjust. Multiplying goes through CurrentValue and setCurrentValue, which read and write the same
 * space. Adding uses relative moves and turns in world or own space, and the read and write pair
 * for everything else.
 */
#include "src/tools/transform/TransformAdjust.h"

#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"

namespace parkgame {

void TransformAdjust::Describe(engine::TypeBuilder<TransformAdjust>& t) {
    t.field("targetSpace", &TransformAdjust::targetSpace)
        .field("targetProperties", &TransformAdjust::targetProperties)
        .field("targetCaculation", &TransformAdjust::targetCaculation)
        .field("adjustValue", &TransformAdjust::adjustValue);
    t.op("Adjust", &TransformAdjust::Adjust);
}

engine::Vector3 TransformAdjust::CurrentValue() const {
    const engine::Transform& self = *transform();
    const bool world = targetSpace == TransformAdjustSpace::World;
    switch (targetProperties) {
    case TransformProperties::Position:
        return world ? self.position() : self.localPosition();
    case TransformProperties::Rotaition:
        return world ? self.eulerAngles() : self.localEulerAngles();
    case TransformProperties::Scale:
        return self.localScale();
    }
    return {};
}

void TransformAdjust::setCurrentValue(engine::Vector3 value) {
    engine::Transform& self = *transform();
    const bool world = targetSpace == TransformAdjustSpace::World;
    switch (targetProperties) {
    case TransformProperties::Position:
        world ? self.setPosition(value) : self.setLocalPosition(value);
        return;
    case TransformProperties::Rotaition:
        world ? self.setRotation(engine::Rotation::Euler(value))
              : self.setLocalRotation(engine::Rotation::Euler(value));
        return;
    case TransformProperties::Scale:
        self.setLocalScale(value);
        return;
    }
}

void TransformAdjust::Adjust() {
    // The product is taken axis by axis: a position of (3, 4, 5) and an adjustValue of (2, 1, 0)
    // give (6, 4, 0). An axis meant to stay as it is therefore needs 1, not 0. Self and Local act
    // alike here, as both read and write local values.
    if (targetCaculation == TransformAdjustCalculation::multiply) {
        setCurrentValue(adjustValue * CurrentValue());
        return;
    }
    if (targetCaculation != TransformAdjustCalculation::Addition) {
        return;
    }
    // World and Self moves follow the axes of the space passed on. Local means the parent's axes,
    // which the plain sum of local values in the last branch gives.
    const bool ownAxes = targetSpace != TransformAdjustSpace::Local;
    const engine::Space space = targetSpace == TransformAdjustSpace::World ? engine::Space::World : engine::Space::Self;
    if (ownAxes && targetProperties == TransformProperties::Position) {
        transform()->Translate(adjustValue, space);
    } else if (ownAxes && targetProperties == TransformProperties::Rotaition) {
        transform()->Rotate(adjustValue, space);
    } else {
        // Scale ends up here in every space. A Local rotation is added angle by angle, not
        // composed as a further turn.
        setCurrentValue(CurrentValue() + adjustValue);
    }
}

} // namespace parkgame
