/*
 * Stores the measures of a capsule and exposes them as properties. Each accepted change ends in
 * ShapeChanged, while a bad direction is refused with a logged error.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

void CapsuleCollider::setCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    // The sign is dropped, so -0.5 is stored as 0.5 and the radius is not negative.
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogError("A capsule's direction is 0 (x), 1 (y) or 2 (z), not " + std::to_string(direction) + ": " +
                            gameObject()->name(),
                        this);
        // Returning here keeps the previous axis: a direction of 3 leaves direction_ as it was and
        // causes no rebuild.
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

} // namespace engine
