#pragma once

#include "engine/core/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace engine {

namespace physics {
class WheelPhysics;
}

// Where a wheel touches the ground, from the last physics step.
struct WheelHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    // The wheel's rolling direction and its right, along the ground.
    Vector3 forwardDir{0, 0, 0};
    Vector3 sidewaysDir{0, 0, 0};
    // The suspension's push, in newtons.
    float force = 0;
    // How fast the tyre slides over the ground, in metres per second: forwards as the wheel spins
    // faster than it rolls, sideways to its right.
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Ref<Collider> collider;
};

// A wheel of the rigid body above it, simulated as a ray down its suspension: the suspension's top is
// at `center`, and the wheel's centre travels down from there by up to `suspensionDistance`. The spring
// carries the body, the tyre drives, brakes and holds it by its friction curves. A wheel touches the
// ground and nothing else; rays and contacts pass through it.
class WheelCollider : public Collider {
    ENGINE_COMPONENT(WheelCollider, Collider)
public:
    static void Describe(TypeBuilder<WheelCollider>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float distance);
    JointSpring suspensionSpring() const { return suspensionSpring_; }
    void setSuspensionSpring(JointSpring spring) { suspensionSpring_ = spring; }
    // The wheel's own mass, in kilograms; it sets how fast torque turns it.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Turning friction in newton-metres per radian per second.
    float wheelDampingRate() const { return wheelDampingRate_; }
    void setWheelDampingRate(float rate) { wheelDampingRate_ = rate; }
    WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(WheelFrictionCurve curve) { forwardFriction_ = curve; }
    WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(WheelFrictionCurve curve) { sidewaysFriction_ = curve; }

    // Newton-metres; a negative motor torque drives backwards.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float torque);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float torque);
    // Degrees about the wheel's up axis; positive turns right.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);

    bool isGrounded() const { return grounded_; }
    // Turns per minute.
    float rpm() const;
    // Where the wheel's centre is and how it is turned (steering and spin), for the visible wheel.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // False, leaving `hit` alone, while the wheel is off the ground.
    bool GetGroundHit(WheelHit& hit) const;

protected:
    bool canBeTrigger() const override { return false; }

private:
    friend class physics::WheelPhysics;
    void WakeBody() const;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_;
    float mass_ = 20;
    float wheelDampingRate_ = 0.25f;
    WheelFrictionCurve forwardFriction_ = WheelFrictionCurve::Forward();
    WheelFrictionCurve sidewaysFriction_ = WheelFrictionCurve::Sideways();
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    // Set by each physics step.
    bool grounded_ = false;
    // From the suspension's top down to the wheel's centre.
    float extension_ = 0.3f;
    // Radians per second, and the spin so far in degrees.
    float angularVelocity_ = 0;
    float spinAngle_ = 0;
    WheelHit hit_;
};

} // namespace engine
