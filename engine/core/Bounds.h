#pragma once

#include "engine/core/Types.h"

namespace engine {

// An axis-aligned box: its centre and its half size. Points on the faces count as inside.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    constexpr Bounds() = default;
    Bounds(Vector3 boxCenter, Vector3 size) : center(boxCenter), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void setSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box just enough to hold the point, or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by `amount` on every axis.
    void Expand(float amount);
    // The squared distance from the point to the box; 0 inside.
    float SqrDistance(Vector3 point) const;
    Vector3 ClosestPoint(Vector3 point) const;

    // The world box around this box carried through `matrix`.
    Bounds Transformed(const Matrix4x4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

} // namespace engine
