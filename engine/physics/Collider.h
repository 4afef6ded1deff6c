#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ray.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace physics {
class PhysicsScene;
struct ColliderSlot;
} // namespace physics

// A shape that takes part in the physics scene while it is enabled and its object is active. A
// collider on a rigid body's object, or below it down to the next body, moves with that body; any
// other collider is static. A trigger holds nothing back: it only reports what enters, stays in and
// leaves it.
class Collider : public Behaviour {
    ENGINE_COMPONENT(Collider, Behaviour)
public:
    static void Describe(TypeBuilder<Collider>& t);

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape where the physics scene has it; empty while not in the scene.
    Bounds bounds() const;
    // Casts a ray against this collider alone; the collider must be in the scene.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // The shape's size or place changed: the scene rebuilds it before it next uses it.
    void ShapeChanged();
    // Whether the collider can be a trigger; the kinds that cannot ignore the flag.
    virtual bool canBeTrigger() const { return true; }

private:
    friend class physics::PhysicsScene;
    bool isTrigger_ = false;
    physics::ColliderSlot* slot_ = nullptr;
};

} // namespace engine
