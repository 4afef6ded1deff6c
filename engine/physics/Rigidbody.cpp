/*
 * Holds the settings of a simulated body and passes its commands on through its slot in the
 * physics scene. Changes of mass, gravity, kinematic state and centre of mass are stored and
 * reported to the scene, while a new velocity goes straight to the Bullet body when there is one.
 * Lasting forces gather in the slot, and impulses change the velocity at once. Calls that need the
 * Bullet body get it from Built, and have no effect when the body has no slot.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/backend/PhysicsScene.h"

namespace engine {

namespace {

// Above zero, so the division by mass in AddForce never meets a zero.
constexpr float kLightest = 1e-7f;

physics::PhysicsScene& Scene() {
    return physics::PhysicsScene::Get();
}

// The Bullet body of a body in the scene, built first if it was enabled since the last step.
btRigidBody* Built(physics::BodySlot* slot) {
    if (slot == nullptr) {
        return nullptr;
    }
    // A slot can exist before its Bullet body does, so a force given right after enabling still
    // finds something to act on. Callers test the result for null all the same.
    if (!slot->body) {
        Scene().Refresh();
    }
    return slot->body.get();
}

// A value that is no number would spoil the whole simulation; it is refused with an error.
bool Finite(Vector3 value, const char* what, const Rigidbody& body) {
    // Infinities are turned down as well as NaN.
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) {
        return true;
    }
    Debug::LogError(std::string("Refused a ") + what + " that is not a number for " + body.gameObject()->name(), &body);
    return false;
}

} // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    // setCenterOfMass switches the automatic centre off, so the flag is listed after it: applied
    // in this order, the flag has the last word.
    t.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
        .property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::setCenterOfMass)
        .property("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass, &Rigidbody::setAutomaticCenterOfMass);
}

void Rigidbody::OnEnable() {
    Scene().AddBody(*this);
}

void Rigidbody::OnDisable() {
    Scene().RemoveBody(*this);
}

void Rigidbody::setMass(float mass) {
    // std::max gives back its first argument when the comparison fails, so a NaN mass becomes
    // kLightest too.
    mass_ = std::max(kLightest, mass);
    Scene().BodyChanged(*this);
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
}

void Rigidbody::setUseGravity(bool use) {
    if (use != useGravity_) {
        useGravity_ = use;
        Scene().BodyChanged(*this);
    }
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic != isKinematic_) {
        isKinematic_ = kinematic;
        Scene().BodyChanged(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    // While there is a Bullet body its velocity is the one that counts, since the simulation
    // changes it; the stored value answers otherwise.
    if (slot_ != nullptr && slot_->body) {
        return physics::FromBullet(slot_->body->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::setVelocity(Vector3 velocity) {
    if (!Finite(velocity, "velocity", *this)) {
        return;
    }
    // Stored in every case, but a kinematic body gets nothing passed on to Bullet.
    velocity_ = velocity;
    if (slot_ != nullptr && slot_->body && !isKinematic_) {
        slot_->body->setLinearVelocity(physics::ToBullet(velocity));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        slot_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (slot_ != nullptr && slot_->body) {
        return physics::FromBullet(slot_->body->getAngularVelocity());
    }
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
    if (!Finite(velocity, "angular velocity", *this)) {
        return;
    }
    angularVelocity_ = velocity;
    if (slot_ != nullptr && slot_->body && !isKinematic_) {
        slot_->body->setAngularVelocity(physics::ToBullet(velocity));
        slot_->body->activate(true);
    }
}

Vector3 Rigidbody::centerOfMass() const {
    if (slot_ != nullptr && automaticCenterOfMass_) {
        // The automatic centre depends on the colliders, so the scene is brought up to date before
        // the slot's value is read.
        Scene().Refresh();
        return slot_->centerOfMass;
    }
    return centerOfMass_;
}

void Rigidbody::setCenterOfMass(Vector3 center) {
    if (!Finite(center, "centre of mass", *this)) {
        return;
    }
    centerOfMass_ = center;
    // A centre given by hand holds until ResetCenterOfMass turns the automatic one on again.
    automaticCenterOfMass_ = false;
    Scene().BodyChanged(*this);
}

void Rigidbody::setAutomaticCenterOfMass(bool automatic) {
    automaticCenterOfMass_ = automatic;
    Scene().BodyChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::setPosition(Vector3 position) {
    transform()->setPosition(position);
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::setRotation(Quaternion rotation) {
    transform()->setRotation(rotation);
}

void Rigidbody::MovePosition(Vector3 position) {
    if (slot_ != nullptr && Finite(position, "position to move to", *this)) {
        // Only noted here: a second call before the step replaces the first target, and without a
        // slot the request is dropped.
        slot_->movePosition = position;
    }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    const Vector3 axes{rotation.x, rotation.y, rotation.z};
    if (slot_ != nullptr && Finite(axes, "rotation to move to", *this) && std::isfinite(rotation.w)) {
        // Only a unit quaternion is a pure rotation, so one of another length is scaled first.
        slot_->moveRotation = glm::normalize(rotation);
    }
}

// The two lasting modes add up in the slot over several calls and return; the two instant ones
// change the velocity now, so velocity() shows it at once. With a mass of 2, an Impulse of (6, 0,
// 0) adds 3 m/s and a VelocityChange of (6, 0, 0) adds 6.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* built = Built(slot_);
    if (built == nullptr || isKinematic_ || !Finite(force, "force", *this)) {
        return;
    }
    btRigidBody& body = *built;
    switch (mode) {
    case ForceMode::Force:
        slot_->force += force;
        return;
    case ForceMode::Acceleration:
        slot_->acceleration += force;
        return;
    case ForceMode::Impulse:
        body.setLinearVelocity(body.getLinearVelocity() + physics::ToBullet(force / mass_));
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + physics::ToBullet(force));
        break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    AddForce(force, mode);
    // The arm from the centre of mass crossed with the force: (0, 0, 10) applied 2 m along x from
    // the centre gives a torque of (0, -20, 0). A force through the centre gives none.
    AddTorque(glm::cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* built = Built(slot_);
    if (built == nullptr || isKinematic_ || !Finite(torque, "torque", *this)) {
        return;
    }
    btRigidBody& body = *built;
    switch (mode) {
    case ForceMode::Force:
        slot_->torque += torque;
        return;
    case ForceMode::Acceleration:
        slot_->angularAcceleration += torque;
        return;
    case ForceMode::Impulse:
        // The inverse inertia in world axes takes the place that 1 / mass has in AddForce, so the
        // same impulse turns the body less about an axis with more inertia.
        body.setAngularVelocity(body.getAngularVelocity() +
                                body.getInvInertiaTensorWorld() * physics::ToBullet(torque));
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + physics::ToBullet(torque));
        break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // The spin adds to the body's own motion: turning at (0, 2, 0), a point 3 m along x from the
    // centre gains (0, 0, -6).
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

bool Rigidbody::IsSleeping() const {
    // Even this query can make the scene build the body; without one the answer is false.
    btRigidBody* body = Built(slot_);
    return body != nullptr && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    btRigidBody* body = Built(slot_);
    if (body == nullptr || isKinematic_) {
        return;
    }
    // Both velocities are cleared so that the body does not carry on with its old motion when it
    // wakes.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    btRigidBody* body = Built(slot_);
    if (body != nullptr && !isKinematic_) {
        body->activate(true);
    }
}

} // namespace engine
