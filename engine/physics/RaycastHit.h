#pragma once

#include "engine/core/Types.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;
class Transform;

// Where a ray or a swept sphere met a collider.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    // Points out of the surface that was hit.
    Vector3 normal{0, 0, 0};
    // From the start of the cast to the point (for a swept sphere, to its centre at the hit).
    float distance = 0;
    Ref<Collider> collider;
    // On a mesh collider: the triangle (its first corner is at 3 × triangleIndex in the triangle
    // list), the hit's weights on its three corners and the texture coordinate there. Elsewhere -1
    // and zeros.
    int triangleIndex = -1;
    Vector3 barycentricCoordinate{0, 0, 0};
    Vector2 textureCoord{0, 0};

    // The body the collider moves with, or null.
    Rigidbody* rigidbody() const;
    // The transform of that body, or of the collider when it has none.
    Transform* transform() const;
};

} // namespace engine
