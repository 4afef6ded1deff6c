/*
 * Rounds the object's local position, Euler angles and scale to a grid, each property with its own
 * unit vector. Each snap reads the current value, rounds it through snapVector3 and snapFloat one
 * axis at a time, and writes it straight back. Nothing is kept between calls, so the snaps work in
 * any order and alone.
 */
#include "src/tools/transform/SnapTransformValue.h"

#include <cmath>

#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"

namespace parkgame {

void SnapTransformValue::Describe(engine::TypeBuilder<SnapTransformValue>& t) {
    t.field("localPositionSnapUnit", &SnapTransformValue::localPositionSnapUnit)
        .field("localRotationSnapUnit", &SnapTransformValue::localRotationSnapUnit)
        .field("localScaleSnapUnit", &SnapTransformValue::localScaleSnapUnit);
    t.op("SnapValue", &SnapTransformValue::SnapValue)
        .op("SnapLocalPosition", &SnapTransformValue::SnapLocalPosition)
        .op("SnapLocalRotaiton", &SnapTransformValue::SnapLocalRotaiton)
        .op("SnapLocalScale", &SnapTransformValue::SnapLocalScale);
}

void SnapTransformValue::SnapValue() {
    SnapLocalPosition();
    SnapLocalRotaiton();
    SnapLocalScale();
}

void SnapTransformValue::SnapLocalPosition() {
    transform()->setLocalPosition(snapVector3(transform()->localPosition(), localPositionSnapUnit));
}

void SnapTransformValue::SnapLocalRotaiton() {
    transform()->setLocalRotation(
        engine::Rotation::Euler(snapVector3(transform()->localEulerAngles(), localRotationSnapUnit)));
}

void SnapTransformValue::SnapLocalScale() {
    transform()->setLocalScale(snapVector3(transform()->localScale(), localScaleSnapUnit));
}

engine::Vector3 SnapTransformValue::snapVector3(engine::Vector3 targetValue, engine::Vector3 snapVector3Unit) {
    return {snapFloat(targetValue.x, snapVector3Unit.x), snapFloat(targetValue.y, snapVector3Unit.y),
            snapFloat(targetValue.z, snapVector3Unit.z)};
}

float SnapTransformValue::snapFloat(float targetValue, float snapFloatUnit) {
    // The negated test also catches a NaN unit, and it keeps zero out of the division below.
    if (!(snapFloatUnit > 0)) {
        return targetValue;
    }
    // Truncation gives the multiple on the zero side, and the two tests below move it one unit
    // outwards when more than half a unit is left. With unit 5, 8 gives 5, leaves 3 and becomes
    // 10; -8 gives -5, leaves -3 and becomes -10; 7.5 leaves exactly 2.5 and stays 5.
    float snapped = std::trunc(targetValue / snapFloatUnit) * snapFloatUnit;
    if (targetValue - snapped > snapFloatUnit / 2) {
        snapped += snapFloatUnit;
    }
    if (targetValue - snapped < -snapFloatUnit / 2) {
        snapped -= snapFloatUnit;
    }
    return snapped;
}

} // namespace parkgame
