/*
 * Turns wheel colliders into spring and tyre forces on dynamic bodies. For each body, StepBody
 * gathers its wheels, casts all their rays, and only then applies forces, because the share of
 * mass a wheel works against depends on how many touch the ground. A grounded wheel goes through
 * Tyre, which takes the spring's push from Load and the force along the wheel from Rolling; a
 * wheel in the air only goes through FreeSpin. The outcome is written back to the WheelCollider,
 * whose spin carries over to the next step.
 */
#include "engine/physics/backend/WheelPhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/backend/PhysicsScene.h"
#include "engine/physics/backend/Queries.h"

namespace engine::physics {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

using WheelStep = WheelPhysics::WheelStep;

// How the wheel turns: its radius, its inertia and its spin in radians per second.
struct Turning {
    float radius;
    float inertia;
    float spin;
};

// What the tyre did in the step.
struct TyreResult {
    float spin = 0;
    WheelHit hit;
};

// Bullet wants the point as an offset from the centre of mass, in world axes, so the centre is
// subtracted but nothing is rotated.
Vector3 PointVelocity(const btRigidBody& body, Vector3 point) {
    return FromBullet(body.getVelocityInLocalPoint(ToBullet(point) - body.getCenterOfMassPosition()));
}

// Ground without a rigidbody counts as standing still; on a moving body the tyre works against the
// speed of the surface under it.
Vector3 GroundVelocity(const RaycastHit& hit) {
    Rigidbody* body = hit.rigidbody();
    return body != nullptr ? body->GetPointVelocity(hit.point) : Vector3(0, 0, 0);
}

float Sign(float value) {
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

// Lands exactly on the target once it is within one step, so it never overshoots: from 5 towards 0
// by 2 gives 3, from 1 it gives 0. The step must not be negative.
float Towards(float value, float target, float step) {
    return std::fabs(target - value) <= step ? target : value + Sign(target - value) * step;
}

// What the tyre can give at this slip, per unit of load: the curve's peak while it still holds.
float Grip(const WheelFrictionCurve& curve, float slip) {
    // Slips below the extremum are raised to it: with an extremum of 0.4, slips of 0.1 and -0.1
    // both read the curve at 0.4, while 0.7 reads it at 0.7.
    return curve.Evaluate(std::max(std::fabs(slip), curve.extremumSlip));
}

// Refills the list with the body's wheels, leaving out slots still marked dirty. The cast relies
// on the Wheel kind being given to WheelColliders alone, and `ground` stays empty until StepBody
// casts the ray.
void Wheels(const BodySlot& body, std::vector<WheelStep>& wheels) {
    wheels.clear();
    for (ColliderSlot* slot : body.colliders) {
        if (slot->shape.kind != ShapeKind::Wheel || slot->dirty) {
            continue;
        }
        WheelStep step;
        step.wheel = static_cast<WheelCollider*>(slot->collider);
        step.rotation = slot->pose.rotation;
        step.up = slot->pose.rotation * Vector3(0, 1, 0);
        step.top = slot->pose.position + slot->pose.rotation * slot->shape.offset;
        wheels.push_back(step);
    }
}

// The spring's push, from how far the suspension is pressed in and how fast it closes.
float Load(const btRigidBody& body, const WheelStep& step, const WheelCollider& wheel, float extension) {
    // Needs `step.ground` to be set. With a distance of 0.3, an extension of 0.1 and a target of
    // 0.5, the compression is 0.2 against a rest of 0.15, so a spring of 20000 pushes with 1000
    // before damping.
    const JointSpring spring = wheel.suspensionSpring();
    const float compression = wheel.suspensionDistance() - extension;
    const float rest = spring.targetPosition * wheel.suspensionDistance();
    // Positive while the body sinks towards the ground, so damping adds to the push then and takes
    // from it on the rebound. The clamp below keeps the suspension from pulling the body down.
    const float closing = -glm::dot(PointVelocity(body, step.top) - GroundVelocity(*step.ground), step.up);
    return std::max(0.0f, spring.spring * (compression - rest) + spring.damper * closing);
}

// The spin of a wheel off the ground, or of a tyre sliding on it before the ground's force.
float FreeSpin(const WheelCollider& wheel, const Turning& turning, float deltaTime) {
    // The motor acts first; brake and damping then work towards zero, so they can stop the wheel
    // but not turn it backwards.
    const float spun = turning.spin + wheel.motorTorque() / turning.inertia * deltaTime;
    const float braking = std::max(0.0f, wheel.brakeTorque()) + wheel.wheelDampingRate() * std::fabs(spun);
    return Towards(spun, 0, braking / turning.inertia * deltaTime);
}

// The force along the wheel and the wheel's spin after the step.
std::pair<float, float> Rolling(const WheelCollider& wheel, const Turning& turning, float rolling, float load,
                                float shareOfMass, float deltaTime) {
    const float radius = turning.radius;
    const float slipBefore = turning.spin * radius - rolling;
    const float braking = std::max(0.0f, wheel.brakeTorque()) + wheel.wheelDampingRate() * std::fabs(turning.spin);
    // The force that would bring this wheel's share of the mass to rest in one step. It caps the
    // brake: at 0.1 m/s, 250 kg and 0.02 s that is 1250 N, even if the brake could give 2000 N.
    const float stopping = std::fabs(rolling) * shareOfMass / deltaTime;
    const float demand = wheel.motorTorque() / radius - Sign(rolling) * std::min(braking / radius, stopping);
    // Within the grip the wheel takes the speed the ground will have after the force has acted, so
    // no slip is left.
    if (std::fabs(demand) <= Grip(wheel.forwardFriction(), slipBefore) * load) {
        return {demand, (rolling + demand * deltaTime / shareOfMass) / radius};
    }
    const float spin = FreeSpin(wheel, turning, deltaTime);
    const float slip = spin * radius - rolling;
    const float sliding = wheel.forwardFriction().Evaluate(slip) * load;
    // A stopped wheel whose brake holds against the tyre is locked to the body: the tyre's force slows
    // the body alone.
    const bool locked = spin == 0 && braking >= sliding * radius;
    // How much slip one unit of force removes in this step, by slowing the wheel and by speeding
    // up the body. Dividing the slip by it gives the force that just ends the sliding. With radius
    // 0.5, inertia 2.5, 250 kg and 0.02 s it is 0.00208, so a slip of 2.08 needs 1000 N.
    const float give = deltaTime * ((locked ? 0 : radius * radius / turning.inertia) + 1 / shareOfMass);
    const float force = Sign(slip) * std::min(sliding, std::fabs(slip) / give);
    return {force, locked ? 0 : spin - force * radius / turning.inertia * deltaTime};
}

// Call only for a wheel with `ground` set. Bullet's applyForce gathers forces for the coming step
// without changing velocities, so the wheels of one body all see the same motion whatever their
// order.
TyreResult Tyre(btRigidBody& body, const WheelStep& step, const Turning& turning, float extension, float shareOfMass,
                float deltaTime) {
    const WheelCollider& wheel = *step.wheel;
    const RaycastHit& hit = *step.ground;
    const float load = Load(body, step, wheel, extension);
    const Vector3 center = step.top - step.up * extension;
    const Vector3 heading = Rotation::AngleAxis(wheel.steerAngle(), step.up) * (step.rotation * Vector3(0, 0, 1));
    // Flattened onto the ground's plane, so that on a slope the drive and the sideways hold run
    // along the surface.
    const Vector3 forward = glm::normalize(heading - hit.normal * glm::dot(heading, hit.normal));
    const Vector3 side = glm::cross(hit.normal, forward);
    const Vector3 velocity = PointVelocity(body, center) - GroundVelocity(hit);
    const float rolling = glm::dot(velocity, forward);
    const float sliding = glm::dot(velocity, side);

    const auto [drive, spin] = Rolling(wheel, turning, rolling, load, shareOfMass, deltaTime);
    const float hold = -Sign(sliding) * std::min(Grip(wheel.sidewaysFriction(), sliding) * load,
                                                 std::fabs(sliding) * shareOfMass / deltaTime);
    // The spring pushes at the top of the suspension, the tyre at the wheel's centre; the two
    // lever arms turn the body differently.
    body.applyForce(ToBullet(step.up * load), ToBullet(step.top) - body.getCenterOfMassPosition());
    body.applyForce(ToBullet(forward * drive + side * hold), ToBullet(center) - body.getCenterOfMassPosition());

    TyreResult result;
    result.spin = spin;
    WheelHit& record = result.hit;
    record.point = hit.point;
    record.normal = hit.normal;
    record.forwardDir = forward;
    record.sidewaysDir = side;
    record.force = load;
    // Both slips are those expected once the forces have acted on the share of mass, so a wheel
    // that rolls within its grip reports a forward slip of about zero.
    record.forwardSlip = spin * turning.radius - (rolling + drive * deltaTime / shareOfMass);
    record.sidewaysSlip = sliding + hold * deltaTime / shareOfMass;
    record.collider = hit.collider;
    return result;
}

} // namespace

void WheelPhysics::Step(PhysicsScene& scene, float deltaTime) {
    for (const auto& body : scene.bodies()) {
        if (body->dynamic() && body->body) {
            StepBody(scene, *body, deltaTime);
        }
    }
}

void WheelPhysics::StepBody(PhysicsScene& scene, BodySlot& body, float deltaTime) {
    Wheels(body, wheels_);
    btRigidBody& bullet = *body.body;
    // Motor torque wakes a sleeping body. Without it the body is left asleep, and its wheels keep
    // the state of their last step.
    const bool driven = std::any_of(wheels_.begin(), wheels_.end(),
                                    [](const WheelStep& step) { return step.wheel->motorTorque() != 0; });
    if (wheels_.empty() || (!bullet.isActive() && !driven)) {
        return;
    }
    // applyForce does not wake a Bullet body, and this also restarts its sleep timer.
    bullet.activate(true);
    int grounded = 0;
    for (WheelStep& step : wheels_) {
        QueryFilter filter;
        filter.collidesWithLayer = step.wheel->gameObject()->layer();
        filter.ignoreBody = &body;
        // From the top of the suspension to the bottom of the tyre at full extension.
        const float reach = step.wheel->suspensionDistance() + step.wheel->radius();
        step.ground = NearestRayHit(scene, step.top, -step.up, reach, filter);
        grounded += step.ground ? 1 : 0;
    }
    // 1000 kg on four grounded wheels gives 250 kg each. With none grounded the divisor stays 1.
    const float shareOfMass = body.rigidbody->mass() / static_cast<float>(std::max(1, grounded));
    for (WheelStep& step : wheels_) {
        WheelCollider& wheel = *step.wheel;
        const float radius = std::max(wheel.radius(), 1e-3f);
        // Half m r squared, the inertia of a solid disc: 20 kg at 0.5 m gives 2.5. The lower
        // limits on radius and inertia keep the divisions in the tyre's formulas finite.
        const Turning turning{radius, std::max(0.5f * wheel.mass() * radius * radius, 1e-4f), wheel.angularVelocity_};
        wheel.grounded_ = step.ground.has_value();
        wheel.extension_ = wheel.suspensionDistance();
        float spin = 0;
        if (wheel.grounded_) {
            // A hit at 0.6 with a radius of 0.5 leaves an extension of 0.1; a hit nearer than the
            // radius means fully pressed in, 0.
            wheel.extension_ = std::clamp(step.ground->distance - radius, 0.0f, wheel.suspensionDistance());
            TyreResult tyre = Tyre(bullet, step, turning, wheel.extension_, shareOfMass, deltaTime);
            spin = tyre.spin;
            // Written only on contact, so in the air it still holds the last one and `grounded_`
            // tells whether it is current.
            wheel.hit_ = tyre.hit;
        } else {
            spin = FreeSpin(wheel, turning, deltaTime);
        }
        wheel.angularVelocity_ = spin;
        // fmod keeps the sign, so a wheel turning backwards has an angle between -360 and 0.
        wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + spin * deltaTime * kDegreesPerRadian, 360.0f);
    }
}

} // namespace engine::physics
