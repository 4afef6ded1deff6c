#pragma once

#include <vector>

#include "engine/core/Types.h"

namespace parkgame {

// A component that marks itself in the scene editor while its object is selected.
class GizmoDrawer {
public:
    virtual ~GizmoDrawer() = default;
    virtual void OnDrawGizmosSelected() = 0;
};

// What the scene editor would draw over the scene this frame. Headless, it is only recorded: at the
// end of each frame the drawers on the selected objects add their marks, and the record holds them
// until the next frame's end.
class Gizmos {
public:
    enum class Shape { Sphere, WireSphere };
    struct Drawing {
        Shape shape = Shape::Sphere;
        engine::Vector3 center{0, 0, 0};
        float radius = 0;
        engine::Color color = engine::Color::white();
    };

    static engine::Color color();
    static void setColor(engine::Color color);
    static void DrawSphere(engine::Vector3 center, float radius);
    static void DrawWireSphere(engine::Vector3 center, float radius);

    static const std::vector<Drawing>& record();
    // Clears the record and asks the drawers of the selected objects for this frame's marks.
    static void DrawSelected();
};

} // namespace parkgame
