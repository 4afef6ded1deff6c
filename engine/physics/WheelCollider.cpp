/*
 * Holds a wheel's settings and gives back what the last physics step worked out for it. A new
 * centre or radius is reported as a change of shape, while the other settings are only stored.
 * Motor torque and steering also wake the body above, if there is one, so that it can respond.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void WheelCollider::Describe(TypeBuilder<WheelCollider>& t) {
    t.property("center", &WheelCollider::center, &WheelCollider::setCenter)
        .property("radius", &WheelCollider::radius, &WheelCollider::setRadius)
        .property("suspensionDistance", &WheelCollider::suspensionDistance, &WheelCollider::setSuspensionDistance)
        .property("suspensionSpring", &WheelCollider::suspensionSpring, &WheelCollider::setSuspensionSpring)
        .property("mass", &WheelCollider::mass, &WheelCollider::setMass)
        .property("wheelDampingRate", &WheelCollider::wheelDampingRate, &WheelCollider::setWheelDampingRate)
        .property("forwardFriction", &WheelCollider::forwardFriction, &WheelCollider::setForwardFriction)
        .property("sidewaysFriction", &WheelCollider::sidewaysFriction, &WheelCollider::setSidewaysFriction);
}

void WheelCollider::setCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void WheelCollider::setRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void WheelCollider::setSuspensionDistance(float distance) {
    suspensionDistance_ = std::max(0.0f, distance);
}

void WheelCollider::setMass(float mass) {
    mass_ = std::max(1e-4f, mass);
}

void WheelCollider::setMotorTorque(float torque) {
    motorTorque_ = torque;
    // Zero torque does not wake the body, so an idle vehicle can stay asleep.
    if (torque != 0) {
        WakeBody();
    }
}

void WheelCollider::setBrakeTorque(float torque) {
    brakeTorque_ = torque;
}

void WheelCollider::setSteerAngle(float degrees) {
    // Setting the same angle again and again does not keep the body awake.
    if (degrees != steerAngle_) {
        WakeBody();
    }
    steerAngle_ = degrees;
}

void WheelCollider::WakeBody() const {
    if (Rigidbody* body = attachedRigidbody()) {
        body->WakeUp();
    }
}

float WheelCollider::rpm() const {
    // Radians per second to turns per minute: 10.472 × 60 / 6.2832 is 100.
    return angularVelocity_ * 60 / (2 * 3.14159265f);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& own = *transform();
    const Quaternion turned = own.rotation();
    const Vector3 up = turned * Vector3(0, 1, 0);
    // The scale applies to the centre but not to the extension: unrotated, with scale 2, centre
    // (0, 1, 0) and extension 0.3, the wheel sits 1.7 above the object.
    position = own.position() + turned * (center_ * own.lossyScale()) - up * extension_;
    // Read from the right: spin about the axle, then steering about up, then the object's
    // rotation. With the first two swapped, the steering axis would turn with the spin.
    rotation = turned * Rotation::AngleAxis(steerAngle_, {0, 1, 0}) * Rotation::AngleAxis(spinAngle_, {1, 0, 0});
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) {
        return false;
    }
    hit = hit_;
    return true;
}

} // namespace engine
