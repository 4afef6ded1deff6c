#pragma once

#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/Collider.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;

namespace physics {
class ContactReports;
} // namespace physics

// One point where two colliders touch, seen from the collider receiving the call.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Points from the other collider towards this one.
    Vector3 normal{0, 0, 0};
    // Negative while the shapes overlap.
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What a contact call tells its receiver about the collider it touches.
class Collision {
public:
    Collision(Ref<Collider> other, Vector3 relativeVelocity, Vector3 impulse, std::vector<ContactPoint> contacts)
        : other_(other), relativeVelocity_(relativeVelocity), impulse_(impulse), contacts_(std::move(contacts)) {}

    // The collider touched.
    Collider* collider() const { return other_.get(); }
    // Its body, or null for a static collider.
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
    // The other collider's velocity relative to this one's, as they met (before the step resolved the
    // contact).
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    // The push the step gave this collider's body at the contact (mass times velocity).
    Vector3 impulse() const { return impulse_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    ContactPoint GetContact(int index) const;

private:
    // The reports refill one collision call after call, so that steady contacts allocate nothing.
    friend class physics::ContactReports;

    Ref<Collider> other_;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
    std::vector<ContactPoint> contacts_;
};

} // namespace engine
