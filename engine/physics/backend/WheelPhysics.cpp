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

// One wheel during a step: where its suspension is and what it stands on.
struct WheelStep {
    WheelCollider* wheel = nullptr;
    Vector3 top{0, 0, 0};
    Vector3 up{0, 1, 0};
    Quaternion rotation{1, 0, 0, 0};
    std::vector<RaycastHit> ground;
};

Vector3 PointVelocity(const btRigidBody& body, Vector3 point) {
    return FromBullet(body.getVelocityInLocalPoint(ToBullet(point) - body.getCenterOfMassPosition()));
}

Vector3 GroundVelocity(const RaycastHit& hit) {
    Rigidbody* body = hit.rigidbody();
    return body != nullptr ? body->GetPointVelocity(hit.point) : Vector3(0, 0, 0);
}

float Sign(float value) {
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

std::vector<WheelStep> Wheels(const BodySlot& body) {
    std::vector<WheelStep> wheels;
    for (ColliderSlot* slot : body.colliders) {
        if (slot->shape.kind != ShapeKind::Wheel || slot->dirty) {
            continue;
        }
        WheelStep step;
        step.wheel = static_cast<WheelCollider*>(slot->collider);
        step.rotation = slot->pose.rotation;
        step.up = slot->pose.rotation * Vector3(0, 1, 0);
        step.top = slot->pose.position + slot->pose.rotation * slot->shape.offset;
        wheels.push_back(std::move(step));
    }
    return wheels;
}

// The spring's push, from how far the suspension is pressed in and how fast it closes.
float Load(const btRigidBody& body, const WheelStep& step, const WheelCollider& wheel, float extension) {
    const JointSpring spring = wheel.suspensionSpring();
    const float compression = wheel.suspensionDistance() - extension;
    const float rest = spring.targetPosition * wheel.suspensionDistance();
    const float closing = -glm::dot(PointVelocity(body, step.top) - GroundVelocity(step.ground.front()), step.up);
    return std::max(0.0f, spring.spring * (compression - rest) + spring.damper * closing);
}

// How a wheel turns in this step, before the tyre acts.
struct Turning {
    float radius;
    float inertia;
    float spin;
    float shareOfMass;
};

struct TyreResult {
    float spin = 0;
    WheelHit hit;
};

// What the tyre does on the ground: the forces it puts on the body, and the spin left to the wheel.
TyreResult Tyre(btRigidBody& body, const WheelStep& step, const Turning& turning, float load, float extension,
                float deltaTime) {
    const WheelCollider& wheel = *step.wheel;
    const RaycastHit& hit = step.ground.front();
    const float radius = turning.radius;
    const float inertia = turning.inertia;
    const float spin = turning.spin;
    const float shareOfMass = turning.shareOfMass;
    const Vector3 center = step.top - step.up * extension;
    const Vector3 heading = Rotation::AngleAxis(wheel.steerAngle(), step.up) * (step.rotation * Vector3(0, 0, 1));
    const Vector3 forward = glm::normalize(heading - hit.normal * glm::dot(heading, hit.normal));
    const Vector3 side = glm::cross(hit.normal, forward);
    const Vector3 velocity = PointVelocity(body, center) - GroundVelocity(hit);
    const float rolling = glm::dot(velocity, forward);
    const float sliding = glm::dot(velocity, side);

    const float slip = spin * radius - rolling;
    const float give = deltaTime * (radius * radius / inertia + 1 / shareOfMass);
    const float drive = Sign(slip) * std::min(wheel.forwardFriction().Evaluate(slip) * load, std::fabs(slip) / give);
    const float hold = -Sign(sliding) * std::min(wheel.sidewaysFriction().Evaluate(sliding) * load,
                                                 std::fabs(sliding) * shareOfMass / deltaTime);
    body.applyForce(ToBullet(step.up * load), ToBullet(step.top) - body.getCenterOfMassPosition());
    body.applyForce(ToBullet(forward * drive + side * hold), ToBullet(center) - body.getCenterOfMassPosition());

    TyreResult result;
    WheelHit& record = result.hit;
    record.point = hit.point;
    record.normal = hit.normal;
    record.forwardDir = forward;
    record.sidewaysDir = side;
    record.force = load;
    record.forwardSlip = slip - drive * give;
    record.sidewaysSlip = sliding + hold * deltaTime / shareOfMass;
    record.collider = hit.collider;
    result.spin = spin - drive * radius / inertia * deltaTime;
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
    std::vector<WheelStep> wheels = Wheels(body);
    btRigidBody& bullet = *body.body;
    const bool driven =
        std::any_of(wheels.begin(), wheels.end(), [](const WheelStep& step) { return step.wheel->motorTorque() != 0; });
    if (wheels.empty() || (!bullet.isActive() && !driven)) {
        return;
    }
    bullet.activate(true);
    int grounded = 0;
    for (WheelStep& step : wheels) {
        QueryFilter filter;
        filter.collidesWithLayer = step.wheel->gameObject()->layer();
        filter.ignoreBody = &body;
        const float reach = step.wheel->suspensionDistance() + step.wheel->radius();
        step.ground = CastRay(scene, step.top, -step.up, reach, filter, false);
        grounded += step.ground.empty() ? 0 : 1;
    }
    const float shareOfMass = body.rigidbody->mass() / static_cast<float>(std::max(1, grounded));
    for (WheelStep& step : wheels) {
        WheelCollider& wheel = *step.wheel;
        const float radius = std::max(wheel.radius(), 1e-3f);
        const float inertia = std::max(0.5f * wheel.mass() * radius * radius, 1e-4f);
        float spin = wheel.angularVelocity_ + wheel.motorTorque() / inertia * deltaTime;
        spin -= spin * std::min(1.0f, wheel.wheelDampingRate() * deltaTime / inertia);
        wheel.grounded_ = !step.ground.empty();
        wheel.extension_ = wheel.suspensionDistance();
        if (wheel.grounded_) {
            wheel.extension_ = std::clamp(step.ground.front().distance - radius, 0.0f, wheel.suspensionDistance());
            const float load = Load(bullet, step, wheel, wheel.extension_);
            TyreResult tyre =
                Tyre(bullet, step, {radius, inertia, spin, shareOfMass}, load, wheel.extension_, deltaTime);
            spin = tyre.spin;
            wheel.hit_ = tyre.hit;
        }
        const float braking = std::max(0.0f, wheel.brakeTorque()) / inertia * deltaTime;
        spin = std::fabs(spin) <= braking ? 0.0f : spin - Sign(spin) * braking;
        wheel.angularVelocity_ = spin;
        wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + spin * deltaTime * kDegreesPerRadian, 360.0f);
    }
}

} // namespace engine::physics
