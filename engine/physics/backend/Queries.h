#pragma once

#include <optional>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/backend/Slots.h"

namespace engine::physics {

class PhysicsScene;

// Which colliders a query can meet.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    // A wheel's ray: colliders whose layer collides with this one, solid only, not of `ignoreBody`.
    int collidesWithLayer = -1;
    const BodySlot* ignoreBody = nullptr;

    bool Accepts(const ColliderSlot& slot) const;
};

// Casts never reach farther than this, so that an endless cast stays a finite one for the broadphase.
constexpr float kFarthestCast = 1e6f;

// Every hit of a ray, nearest first (equally near ones in the order met), into `hits`, which is emptied
// first and keeps its room: a caller that keeps its list allocates nothing once the list has grown.
void CastRay(PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
             std::vector<RaycastHit>& hits);
// The nearest hit of a ray (the first met of equally near ones), without allocating.
std::optional<RaycastHit> NearestRayHit(PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                                        const QueryFilter& filter);
// The hits of a swept sphere, nearest first, leaving out what the sphere touches where it starts.
std::vector<RaycastHit> CastSphere(PhysicsScene& scene, Vector3 origin, float radius, Vector3 direction,
                                   float maxDistance, const QueryFilter& filter, bool all);
// A hit of the ray against one collider, in world terms.
RaycastHit MakeHit(const ColliderSlot& slot, Vector3 origin, Vector3 direction, float distance, Vector3 normal);

} // namespace engine::physics
