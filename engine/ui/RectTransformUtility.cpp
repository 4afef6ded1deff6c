/*
 * Converts screen points to a rectangle's local space by cutting a line along z with the local
 * plane z = 0; the containment test builds on that conversion.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    Matrix4x4 toLocal = rect.worldToLocalMatrix();
    Vector3 origin = Vector3(toLocal * Vector4(screenPoint.x, screenPoint.y, 0, 1));
    Vector3 along = Vector3(toLocal * Vector4(0, 0, 1, 0));
    if (std::abs(along.z) < 1e-6f) {
        return false;
    }
    // With origin.z 6 and along.z 2, stepping back 3 times along lands on z = 0; the check above
    // keeps this division defined.
    Vector3 onPlane = origin - along * (origin.z / along.z);
    localPoint = {onPlane.x, onPlane.y};
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

} // namespace engine
