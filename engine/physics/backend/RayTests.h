#pragma once

#include <optional>

#include "engine/physics/backend/Slots.h"

namespace engine::physics {

// Where a ray meets a shape, in the frame the test was made in.
struct ShapeHit {
    float distance = 0;
    Vector3 normal{0, 0, 1};
    int triangleIndex = -1;
    Vector3 barycentric{0, 0, 0};
    Vector2 textureCoord{0, 0};
};

// Exact ray tests in the shape's own frame, centred on the shape; `direction` has unit length. A ray
// that starts inside a solid shape, or meets only the back of a mesh triangle, misses.
std::optional<ShapeHit> RayBox(Vector3 origin, Vector3 direction, Vector3 halfExtents, float maxDistance);
std::optional<ShapeHit> RaySphere(Vector3 origin, Vector3 direction, float radius, float maxDistance);
std::optional<ShapeHit> RayCapsule(Vector3 origin, Vector3 direction, float radius, float halfSegment, int axis,
                                   float maxDistance);
std::optional<ShapeHit> RayMesh(Vector3 origin, Vector3 direction, const LocalShape& mesh, btBvhTriangleMeshShape& bvh,
                                float maxDistance);

// A world ray against one collider at the slot's pose.
std::optional<ShapeHit> RayCollider(const ColliderSlot& slot, Vector3 origin, Vector3 direction, float maxDistance);

} // namespace engine::physics
