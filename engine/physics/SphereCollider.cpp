/*
 * Stores the ball's centre and radius and reports each change through ShapeChanged; a negative
 * radius is taken by its size, so -2 becomes 2.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.property("center", &SphereCollider::center, &SphereCollider::setCenter)
        .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

} // namespace engine
