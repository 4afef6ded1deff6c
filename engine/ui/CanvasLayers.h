#pragma once

#include <functional>

#include "engine/core/Types.h"

namespace engine {

class Graphic;

// Where a graphic's rectangle lies on the screen: screen = linear * local + offset, in pixels from
// the bottom-left corner.
struct ScreenPlacement {
    glm::mat2 linear{1};
    Vector2 offset{0, 0};

    Vector2 ToScreen(Vector2 local) const { return linear * local + offset; }
    // False when the rectangle is seen edge-on and no local point answers.
    bool ToLocal(Vector2 screen, Vector2& local) const;
};

// A graphic of a screen-space canvas as it is drawn.
struct DrawnGraphic {
    // Valid during the visit only.
    Graphic* graphic = nullptr;
    // Its rectangle in its own space, and where that lies on screen.
    Rect rect;
    ScreenPlacement placement;
    // What the canvas groups above give it.
    float alpha = 1;
    bool blocksRaycasts = true;
    // False for the graphic of a mask that hides it; it still takes pointer events.
    bool shown = true;
    // The masks above it, as one screen rectangle.
    bool clipped = false;
    Rect clip;
    int sortingOrder = 0;

    bool InsideClip(Vector2 screen) const { return !clipped || clip.Contains(screen); }
};

// The graphics of the screen-space canvases, bottom first: canvases by sorting order (among equal
// orders, the older object first), and within a canvas its objects in hierarchy order, each object's
// graphics in component order. Inactive objects, disabled graphics and their subtrees' hidden parts
// are left out.
class CanvasLayers {
public:
    static void Visit(const std::function<void(const DrawnGraphic&)>& visit);
};

} // namespace engine
