/*
 * Gives game code static access to the one physics scene. The overloads narrow down to a few
 * calls: single rays end in NearestRayHit, ray lists in CastRay and sphere casts in CastSphere,
 * each with a filter made from the layer mask and trigger choice. Layer collision settings are
 * kept in Layers, and the scene is told to refilter after a change.
 */
#include "engine/physics/Physics.h"

#include "engine/log/Debug.h"
#include "engine/physics/backend/Layers.h"
#include "engine/physics/backend/PhysicsScene.h"
#include "engine/physics/backend/Queries.h"

namespace engine {

namespace {

physics::PhysicsScene& Scene() {
    return physics::PhysicsScene::Get();
}

// Collide and Ignore decide by themselves; UseGlobal reads the scene's flag at the time of the
// query, so changing the flag affects later queries without further calls.
physics::QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
    physics::QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && Scene().queriesHitTriggers);
    return filter;
}

// Relies on the list being sorted nearest first. An empty list leaves the caller's hit unchanged.
bool First(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

// Guards the layer matrix against numbers outside the table, logging the bad one.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < physics::Layers::kCount) {
        return true;
    }
    Debug::LogError("Layer " + std::to_string(layer) + " is not a layer from 0 to 31");
    return false;
}

} // namespace

Vector3 Physics::gravity() {
    return Scene().gravity();
}

void Physics::setGravity(Vector3 gravity) {
    Scene().setGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return Scene().queriesHitTriggers;
}

void Physics::setQueriesHitTriggers(bool hit) {
    Scene().queriesHitTriggers = hit;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The hit is needed by the full overload and then dropped; only whether there was one is
    // returned.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    auto nearest = physics::NearestRayHit(Scene(), origin, direction, maxDistance, Filter(layerMask, triggers));
    if (nearest) {
        // Written on success alone, so after a miss the caller's hit still holds its earlier
        // contents. Check the return value before reading it.
        hit = *nearest;
    }
    return nearest.has_value();
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    // A fresh list is made per call; frequent callers can pass their own list to the overload
    // below to reuse its memory.
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

void Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    physics::CastRay(Scene(), origin, direction, maxDistance, Filter(layerMask, triggers), hits);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
    // The difference serves as direction without being normalized, and its length is the limit:
    // from (1,0,0) to (4,4,0) the direction is (3,4,0) and the distance 5.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0)) {
        Debug::LogError("A sphere cast needs a radius above 0, not " + std::to_string(radius));
        return false;
    }
    return First(
        physics::CastSphere(Scene(), origin, radius, direction, maxDistance, Filter(layerMask, triggers), false), hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both layers must be valid before the matrix is touched. If the first is bad, the second is
    // not checked, so one error is logged.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        return;
    }
    // The matrix stores whether layers collide, the opposite of ignore, hence the negation here
    // and in GetIgnoreLayerCollision.
    physics::Layers::Get().SetCollide(layer1, layer2, !ignore);
    // Must follow SetCollide, so that the scene refilters with the new setting.
    Scene().Refilter();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        // An invalid layer reads as not ignored, after the error is logged.
        return false;
    }
    return !physics::Layers::Get().Collide(layer1, layer2);
}

void Physics::SyncTransforms() {
    Scene().SyncTransforms();
}

} // namespace engine
