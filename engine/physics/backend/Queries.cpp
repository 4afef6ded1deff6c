/*
 * Answers ray and swept-sphere queries against a physics scene. Both kinds of cast check and clamp
 * their input first, then refresh the scene and its bounds, and only then ask Bullet. For a ray,
 * the broadphase merely proposes objects whose boxes are crossed; their colliders go through the
 * filter and the exact test of RayCollider, and a callback either inserts the hit into a sorted
 * list or keeps the nearest. For a sphere, Bullet does the sweep itself, and its results are
 * collected, turned into hits, sorted and trimmed.
 */
#include "engine/physics/backend/Queries.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/backend/Layers.h"
#include "engine/physics/backend/PhysicsScene.h"
#include "engine/physics/backend/RayTests.h"

namespace engine::physics {

namespace {

// Tests the colliders of each Bullet object whose box the ray passes through, as the broadphase meets
// them.
template <class Test> class RayCandidates : public btBroadphaseRayCallback {
public:
    // `test` is held by reference and must outlive this object; VisitRay keeps both on its stack
    // for the one call.
    RayCandidates(Vector3 direction, float length, Test& test) : test_(test) {
        for (int i = 0; i < 3; ++i) {
            // The broadphase multiplies by these inverses to test boxes, and the signs tell it
            // which side of a box the ray reaches first. A zero component, which would divide by
            // zero, gets a huge positive value: (0, 0.6, -0.8) gives BT_LARGE_FLOAT, 1.67 and
            // -1.25, with signs 0, 0 and 1.
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        test_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    Test& test_;
};

// Every hit of a swept sphere, each with its collider.
class SweepHits : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepHits(const QueryFilter& filter) : filter_(filter) {}

    // Replaces Bullet's own test of collision groups and masks, so those do not limit a sweep.
    // Only the ignored body is dropped here; layers and triggers wait for addSingleResult, where
    // the single collider that was hit is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectOwner& owner = PhysicsScene::OwnerOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return owner.body == nullptr || owner.body != filter_.ignoreBody;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ObjectOwner& owner = PhysicsScene::OwnerOf(*result.m_hitCollisionObject);
        // For a compound shape Bullet puts the index of the child here, but for a triangle mesh
        // the number of the triangle. Only an object with a body therefore uses it to find its
        // collider; others ask for slot 0.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        ColliderSlot* slot = PhysicsScene::ColliderAt(owner, owner.body != nullptr ? child : 0);
        // Touching the sphere where it starts is not a hit.
        if (slot == nullptr || !filter_.Accepts(*slot) || result.m_hitFraction <= 0) {
            return m_closestHitFraction;
        }
        Vector3 normal = FromBullet(result.m_hitNormalLocal);
        if (!normalInWorldSpace) {
            // Bullet may report the normal in the frame of the object hit, and callers expect it
            // in the world.
            normal = FromBullet(result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        }
        hits.push_back({slot, result.m_hitFraction, FromBullet(result.m_hitPointLocal), normal});
        // The limit is handed back unlowered, so Bullet goes on reporting hits beyond this one.
        // Returning the hit's fraction instead would lose them.
        return m_closestHitFraction;
    }

    struct Hit {
        ColliderSlot* slot;
        float fraction;
        Vector3 point;
        Vector3 normal;
    };
    std::vector<Hit> hits;

private:
    const QueryFilter& filter_;
};

void SortAndTrim(std::vector<RaycastHit>& hits, bool all) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (!all && hits.size() > 1) {
        hits.resize(1);
    }
}

bool Usable(Vector3 direction, float& maxDistance) {
    // Written as a negation so that a distance that is not a number fails too, as a negative one
    // does. An infinite distance passes and is cut to kFarthestCast below.
    if (!(maxDistance >= 0) || !std::isfinite(glm::dot(direction, direction))) {
        return false;
    }
    maxDistance = std::min(maxDistance, kFarthestCast);
    // Callers normalize the direction next, so one shorter than about 1e-6 is refused.
    return glm::dot(direction, direction) > 1e-12f;
}

} // namespace

bool QueryFilter::Accepts(const ColliderSlot& slot) const {
    const int layer = slot.collider->gameObject()->layer();
    if ((layerMask & (1 << layer)) == 0) {
        return false;
    }
    // A filter with `collidesWithLayer` set meets solids only, whatever `hitTriggers` says.
    if (slot.trigger && (!hitTriggers || collidesWithLayer >= 0)) {
        return false;
    }
    if (collidesWithLayer >= 0) {
        return slot.body != ignoreBody && Layers::Get().Collide(layer, collidesWithLayer);
    }
    return true;
}

RaycastHit MakeHit(const ColliderSlot& slot, Vector3 origin, Vector3 direction, float distance, Vector3 normal) {
    RaycastHit hit;
    // `direction` must have unit length, or the point and the distance disagree.
    hit.point = origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = slot.collider;
    return hit;
}

namespace {

// Calls `found` with each hit of the ray, in the order the broadphase meets the colliders.
template <class Found>
void VisitRay(PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
              Found found) {
    if (scene.world() == nullptr || !Usable(direction, maxDistance)) {
        return;
    }
    // The broadphase is read as it stands, so the scene has to be brought up to date before
    // rayTest.
    scene.Refresh();
    scene.EnsureBounds();
    direction = glm::normalize(direction);
    auto test = [&](ColliderSlot* slot) {
        if (slot == nullptr || !filter.Accepts(*slot)) {
            return;
        }
        // Each collider is tested to the full distance, not to the nearest hit so far, because
        // CastRay wants them all.
        if (auto shapeHit = RayCollider(*slot, origin, direction, maxDistance)) {
            RaycastHit hit = MakeHit(*slot, origin, direction, shapeHit->distance, shapeHit->normal);
            hit.triangleIndex = shapeHit->triangleIndex;
            hit.barycentricCoordinate = shapeHit->barycentric;
            hit.textureCoord = shapeHit->textureCoord;
            found(hit);
        }
    };
    auto candidate = [&](const btCollisionObject& object) {
        const ObjectOwner& owner = PhysicsScene::OwnerOf(object);
        if (owner.collider != nullptr) {
            test(owner.collider);
            return;
        }
        if (owner.body == filter.ignoreBody) {
            return;
        }
        for (ColliderSlot* solid : owner.body->solids) {
            test(solid);
        }
    };
    RayCandidates candidates(direction, maxDistance, candidate);
    scene.world()->getBroadphase()->rayTest(ToBullet(origin), ToBullet(origin + direction * maxDistance), candidates);
}

} // namespace

void CastRay(PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
             std::vector<RaycastHit>& hits) {
    hits.clear();
    // Each hit goes in after the ones no farther than it, as a stable sort would place it, without the
    // sort's own buffer.
    VisitRay(scene, origin, direction, maxDistance, filter, [&hits](const RaycastHit& hit) {
        // With hits at 2, 5 and 7, a new one at 5 goes in just before the 7.
        const auto place =
            std::upper_bound(hits.begin(), hits.end(), hit.distance,
                             [](float distance, const RaycastHit& each) { return distance < each.distance; });
        hits.insert(place, hit);
    });
}

std::optional<RaycastHit> NearestRayHit(PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                                        const QueryFilter& filter) {
    std::optional<RaycastHit> nearest;
    VisitRay(scene, origin, direction, maxDistance, filter, [&nearest](const RaycastHit& hit) {
        // Strictly less keeps the first met of equal hits, which agrees with the front of the list
        // CastRay builds.
        if (!nearest || hit.distance < nearest->distance) {
            nearest = hit;
        }
    });
    return nearest;
}

std::vector<RaycastHit> CastSphere(PhysicsScene& scene, Vector3 origin, float radius, Vector3 direction,
                                   float maxDistance, const QueryFilter& filter, bool all) {
    std::vector<RaycastHit> hits;
    if (scene.world() == nullptr || !(radius > 0) || !Usable(direction, maxDistance)) {
        return hits;
    }
    scene.Refresh();
    scene.EnsureBounds();
    direction = glm::normalize(direction);
    const Vector3 end = origin + direction * maxDistance;
    btSphereShape sphere(radius);
    SweepHits sweep(filter);
    const btQuaternion still(0, 0, 0, 1);
    scene.world()->convexSweepTest(&sphere, btTransform(still, ToBullet(origin)), btTransform(still, ToBullet(end)),
                                   sweep);
    for (const SweepHits::Hit& each : sweep.hits) {
        // The fraction is of the path from origin to `end`, so it is scaled by the distance as
        // Usable clamped it.
        RaycastHit hit = MakeHit(*each.slot, origin, direction, each.fraction * maxDistance, each.normal);
        // MakeHit gives where the sphere's centre stops; the point wanted is the contact. A sphere
        // of radius 1 moving straight at a wall 5 away has distance 4, but touches at 5.
        hit.point = each.point;
        hits.push_back(hit);
    }
    SortAndTrim(hits, all);
    return hits;
}

} // namespace engine::physics
