#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A strip through a list of points, its width and colour blended from start to end.
class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer, Renderer)
public:
    static void Describe(TypeBuilder<LineRenderer>& t);

    // Points in world space, or in the object's space when false.
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin.
    void setPositionCount(int count);
    // Reported, and the origin or no change, for an index outside the list.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    // Nothing to draw without a point.
    bool WorldBounds(Bounds& box) const override;

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
