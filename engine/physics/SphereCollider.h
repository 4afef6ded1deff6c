#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the largest scale of the object scales the radius.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
public:
    static void Describe(TypeBuilder<SphereCollider>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

} // namespace engine
