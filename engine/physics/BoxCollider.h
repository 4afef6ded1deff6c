#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's frame and scale.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
public:
    static void Describe(TypeBuilder<BoxCollider>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

} // namespace engine
