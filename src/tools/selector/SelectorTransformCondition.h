#pragma once

#include <cstdint>

#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Keeps the results whose transform value on one axis is below (-1), equal to (0) or above (1)
// `targetValue`; any other flag keeps none. Rotations are the world Euler angles.
class SelectorTransformCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorTransformCondition, SelectorCondition)
public:
    float targetValue = 0;
    std::int32_t flag = 0;

    static void Describe(engine::TypeBuilder<SelectorTransformCondition>& t);

    void CullTranformLocalPositionX();
    void CullTranformLocalPositionY();
    void CullTranformLocalPositionZ();
    void CullTranformLocalRotationX();
    void CullTranformLocalRotationY();
    void CullTranformLocalRotationZ();
    void CullTranformLocalScaleX();
    void CullTranformLocalScaleY();
    void CullTranformLocalScaleZ();
    static bool CompareFloat(float a, float b, std::int32_t flag);

private:
    enum class Property { Position, Rotation, Scale };
    void CullBy(Property property, int axis);
};

} // namespace parkgame
