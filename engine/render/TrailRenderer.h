#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A strip left behind by its moving object: while emitting, each frame adds the object's position once
// it has moved `minVertexDistance` from the last point, and points older than `time` seconds of game
// time fall away.
class TrailRenderer : public Renderer {
    ENGINE_COMPONENT(TrailRenderer, Renderer)
public:
    static void Describe(TypeBuilder<TrailRenderer>& t);

    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(points_.size()); }
    // The origin, reported, for an index outside the trail.
    Vector3 GetPosition(int index) const;
    void Clear();

    // Nothing to draw without a point.
    bool WorldBounds(Bounds& box) const override;
    // Adds and drops points for the current frame.
    void Advance();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::vector<Point> points_;
};

} // namespace engine
