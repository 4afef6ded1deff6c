/*
 * Ties a collider to the physics scene: enabling adds it, disabling removes it, and slot_ is
 * non-null while it is there. Queries on a single collider go through that slot, after a Refresh
 * of the scene.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/backend/PhysicsScene.h"
#include "engine/physics/backend/Queries.h"
#include "engine/physics/backend/RayTests.h"
#include "engine/physics/backend/Shapes.h"

namespace engine {

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
}

void Collider::OnEnable() {
    physics::PhysicsScene::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    physics::PhysicsScene::Get().RemoveCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    // Setting the same value returns early, so contacts are not left and met again for nothing.
    if (isTrigger_ == trigger) {
        return;
    }
    isTrigger_ = trigger;
    // Solid and trigger are different pairs: what it touched is left, then met afresh.
    if (slot_ != nullptr && canBeTrigger()) {
        physics::PhysicsScene::Get().RemoveCollider(*this);
        physics::PhysicsScene::Get().AddCollider(*this);
    }
}

void Collider::ShapeChanged() {
    physics::PhysicsScene::Get().ShapeChanged(*this);
}

// In the scene the slot's body answers, null meaning static. Outside it there is no slot, so the
// object hierarchy is searched instead.
Rigidbody* Collider::attachedRigidbody() const {
    if (slot_ != nullptr) {
        return slot_->body != nullptr ? slot_->body->rigidbody : nullptr;
    }
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (slot_ == nullptr) {
        return Bounds();
    }
    physics::PhysicsScene::Get().Refresh();
    return physics::WorldBounds(*slot_);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Refuses directions shorter than about 1e-6, whose square falls below 1e-12. The negated
    // comparison turns away a NaN distance as well as a negative one.
    if (slot_ == nullptr || glm::dot(ray.direction, ray.direction) < 1e-12f || !(maxDistance >= 0)) {
        return false;
    }
    physics::PhysicsScene::Get().Refresh();
    auto found = physics::RayCollider(*slot_, ray.origin, ray.direction, std::min(maxDistance, physics::kFarthestCast));
    if (!found) {
        return false;
    }
    // MakeHit fills the hit from the ray and distance; the triangle details are copied from the
    // ray test afterwards. On a miss the caller's hit stays untouched.
    hit = physics::MakeHit(*slot_, ray.origin, ray.direction, found->distance, found->normal);
    hit.triangleIndex = found->triangleIndex;
    hit.barycentricCoordinate = found->barycentric;
    hit.textureCoord = found->textureCoord;
    return true;
}

} // namespace engine
