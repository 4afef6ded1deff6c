#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Types.h"
#include "engine/physics/ForceMode.h"

namespace engine {

namespace physics {
class PhysicsScene;
struct BodySlot;
} // namespace physics

// Makes its object move by the physics simulation, carrying the colliders on it and below it. A
// kinematic body is moved by its transform (or MovePosition) instead and pushes what it meets.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)
public:
    static void Describe(TypeBuilder<Rigidbody>& t);

    // Kilograms; values below 1e-7 are taken as 1e-7.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Drag slows the body by a factor 1 / (1 + drag × step time) each step.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);

    // Metres per second in world space.
    Vector3 velocity() const;
    void setVelocity(Vector3 velocity);
    // Radians per second about world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 velocity);

    // In the object's own frame. Until one is set it is the middle of the solid colliders, weighted by
    // their volume.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 center);
    bool automaticCenterOfMass() const { return automaticCenterOfMass_; }
    void setAutomaticCenterOfMass(bool automatic);
    void ResetCenterOfMass() { setAutomaticCenterOfMass(true); }
    Vector3 worldCenterOfMass() const;

    Vector3 position() const;
    // Moves the body there as a jump, through its transform (the scene takes it in at the next step or
    // SyncTransforms).
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    // Moves the body there in the next step: a kinematic body travels there and pushes what is in
    // the way; any other body jumps there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Also turns the body about its centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // The velocity of the body's point at this world position.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // A body that has stayed nearly still for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::PhysicsScene;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool automaticCenterOfMass_ = true;
    Vector3 centerOfMass_{0, 0, 0};
    // Kept while the body is not in the scene.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    physics::BodySlot* slot_ = nullptr;
};

} // namespace engine
