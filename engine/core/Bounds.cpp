/*
 * Keeps an axis-aligned box as a centre and half size and derives the corners when a test needs
 * them. Both Encapsulate overloads widen the corners and hand them to SetMinMax, which turns them
 * back into the stored form. SqrDistance measures to the point that ClosestPoint clamps into the
 * box.
 */
#include "engine/core/Bounds.h"

#include <glm/glm.hpp>

namespace engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 low = min();
    Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 distance = glm::abs(center - other.center);
    Vector3 reach = extents + other.extents;
    return distance.x <= reach.x && distance.y <= reach.y && distance.z <= reach.z;
}

// A default box already holds the origin, so adding x = 4 to it gives centre 2 and half size 2.
void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    extents += Vector3(amount * 0.5f);
}

float Bounds::SqrDistance(Vector3 point) const {
    Vector3 outside = point - ClosestPoint(point);
    return glm::dot(outside, outside);
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return glm::clamp(point, min(), max());
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Bounds result;
    // With w = 1 the matrix translation moves the centre; the extents take just the three axis
    // columns.
    result.center = Vector3(matrix * Vector4(center, 1));
    // Each world axis reaches as far as the absolute rotated-and-scaled half sizes add up to.
    result.extents = glm::abs(Vector3(matrix[0])) * extents.x + glm::abs(Vector3(matrix[1])) * extents.y +
                     glm::abs(Vector3(matrix[2])) * extents.z;
    return result;
}

} // namespace engine
