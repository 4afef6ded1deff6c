#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with rounded ends, `height` long from end to end along the object's axis `direction`
// (0 x, 1 y, 2 z). A height below twice the radius gives a ball.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int direction);

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace engine
