/*
 * Registers a box's centre and size as properties and stores them through setters that call
 * ShapeChanged, so the scene rebuilds the shape.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.property("center", &BoxCollider::center, &BoxCollider::setCenter)
        .property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::setSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

} // namespace engine
