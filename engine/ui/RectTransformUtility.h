#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// Screen points and rectangles of screen-space canvases, whose world coordinates are screen
// pixels seen straight along the z axis.
class RectTransformUtility {
public:
    // The point of the rectangle's plane under a screen point, in its local space; false when the
    // plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
};

} // namespace engine
