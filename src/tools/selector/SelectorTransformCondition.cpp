/*
 * Filters the selector's results by one number of their transform. Nine operations without
 * parameters each pick a property and an axis and pass them to CullBy, which compares the value
 * with the shared settings `targetValue` and `flag`. Each operation works on what the previous one
 * left, so ranges can be built in two runs: X with flag 1 and target 2, then X with flag -1 and
 * target 5, keeps positions between 2 and 5, both ends excluded.
 */
#include "src/tools/selector/SelectorTransformCondition.h"

#include "engine/core/Transform.h"

namespace parkgame {

void SelectorTransformCondition::Describe(engine::TypeBuilder<SelectorTransformCondition>& t) {
    t.field("targetValue", &SelectorTransformCondition::targetValue).field("flag", &SelectorTransformCondition::flag);
    t.op("CullTranformLocalPositionX", &SelectorTransformCondition::CullTranformLocalPositionX)
        .op("CullTranformLocalPositionY", &SelectorTransformCondition::CullTranformLocalPositionY)
        .op("CullTranformLocalPositionZ", &SelectorTransformCondition::CullTranformLocalPositionZ)
        .op("CullTranformLocalRotationX", &SelectorTransformCondition::CullTranformLocalRotationX)
        .op("CullTranformLocalRotationY", &SelectorTransformCondition::CullTranformLocalRotationY)
        .op("CullTranformLocalRotationZ", &SelectorTransformCondition::CullTranformLocalRotationZ)
        .op("CullTranformLocalScaleX", &SelectorTransformCondition::CullTranformLocalScaleX)
        .op("CullTranformLocalScaleY", &SelectorTransformCondition::CullTranformLocalScaleY)
        .op("CullTranformLocalScaleZ", &SelectorTransformCondition::CullTranformLocalScaleZ);
}

void SelectorTransformCondition::CullTranformLocalPositionX() {
    CullBy(Property::Position, 0);
}
void SelectorTransformCondition::CullTranformLocalPositionY() {
    CullBy(Property::Position, 1);
}
void SelectorTransformCondition::CullTranformLocalPositionZ() {
    CullBy(Property::Position, 2);
}
void SelectorTransformCondition::CullTranformLocalRotationX() {
    CullBy(Property::Rotation, 0);
}
void SelectorTransformCondition::CullTranformLocalRotationY() {
    CullBy(Property::Rotation, 1);
}
void SelectorTransformCondition::CullTranformLocalRotationZ() {
    CullBy(Property::Rotation, 2);
}
void SelectorTransformCondition::CullTranformLocalScaleX() {
    CullBy(Property::Scale, 0);
}
void SelectorTransformCondition::CullTranformLocalScaleY() {
    CullBy(Property::Scale, 1);
}
void SelectorTransformCondition::CullTranformLocalScaleZ() {
    CullBy(Property::Scale, 2);
}

bool SelectorTransformCondition::CompareFloat(float a, float b, std::int32_t flag) {
    switch (flag) {
    case -1:
        return a < b;
    case 0:
        // Equality is exact, without a tolerance: 2.001 does not equal 2. A NaN fails all three
        // comparisons, so its result is removed whichever flag is set.
        return a == b;
    case 1:
        return a > b;
    default:
        return false;
    }
}

// `axis` is 0 for x, 1 for y and 2 for z.
void SelectorTransformCondition::CullBy(Property property, int axis) {
    RemoveWhere<engine::Component>([&](const engine::Component& result) {
        const engine::Transform& transform = *result.transform();
        // Scale is the fallback branch, so a new Property value would read the scale until it gets
        // a branch of its own.
        const engine::Vector3 value = property == Property::Position   ? transform.localPosition()
                                      : property == Property::Rotation ? transform.eulerAngles()
                                                                       : transform.localScale();
        // Negated because RemoveWhere takes out what matches: with flag 1 and target 2, a value of
        // 3 passes and stays, while 2 fails and goes.
        return !CompareFloat(value[axis], targetValue, flag);
    });
}

} // namespace parkgame
