/*
 * Drives a car along a chain of splines, or in ghost mode only counts how far it would have gone.
 * Update steers at targetPosition and, once near it, GetNextTarget moves the target stepDistance
 * on; at the end of the road GetNextPath swaps the road and starts from 0. Both modes share
 * nowDistance, through which SetGhost hands the car from one to the other. Triggers and crashes
 * clear isRun through Stop, and a delayed ReBack sets it again.
 */
#include "src/game/AICar.h"

#include <cmath>

#include "engine/core/Rotation.h"
#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "packages/spline/SplinePoint.h"
#include "src/game/HorizontalDistance.h"
#include "src/game/TrafficClock.h"
#include "src/game/TrafficPointInfo.h"

namespace parkgame {

namespace {
// How far past a position the car is placed, in length units: just ahead, so it faces along the road.
constexpr float kPlaceAhead = 0.01f;
// Horizontal distance at which a target counts as reached. With a stepDistance of 3 as well, a car
// on a straight road steers at a point about 3 to 6 units ahead.
constexpr float kReachTarget = 3;
constexpr float kReBackDelay = 4;
constexpr float kObstacleSpeed = 2;
} // namespace

void AICar::Describe(engine::TypeBuilder<AICar>& t) {
    t.field("path", &AICar::path)
        .field("nowTF", &AICar::nowTF)
        .field("speed", &AICar::speed)
        .field("steerSpeed", &AICar::steerSpeed)
        .field("dir", &AICar::dir)
        .field("isRun", &AICar::isRun)
        .field("stepDistance", &AICar::stepDistance)
        .field("carModel", &AICar::carModel)
        .field("debug", &AICar::debug)
        .field("groundLayer", &AICar::groundLayer)
        .field("wheels", &AICar::wheels)
        .op("ReBack", &AICar::ReBack);
}

void AICar::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        colliders_.emplace_back(collider);
    }
}

void AICar::Start() {
    if (!path) {
        return;
    }
    totleDistance = path->length();
    nowDistance = path->DistanceAt(nowTF);
    PlaceAtDistance(nowDistance, false);
    targetPosition = transform()->position();
    GetNextTarget();
}

// An open road's end is not wrapped round to its start: a car placed there stands at the end.
void AICar::PlaceAtDistance(float distance, bool yawOnly) {
    const float parameter = path->MoveParameter(path->ParameterAt(distance), kPlaceAhead, spline::SplineEnd::Clamp);
    engine::Quaternion rotation = path->OrientationAt(parameter);
    // Only the heading is kept, so a car coming back from ghost mode stands upright even where the
    // road's orientation pitches or rolls.
    if (yawOnly) {
        rotation = engine::Rotation::Euler(0, engine::Rotation::EulerAngles(rotation).y, 0);
    }
    transform()->SetPositionAndRotation(path->PositionAt(parameter), rotation);
}

void AICar::GetNextTarget() {
    if (!path) {
        return;
    }
    if (nowTF >= 1) {
        GetNextPath();
        return;
    }
    nowDistance += stepDistance;
    nowTF = path->ParameterAt(nowDistance);
    if (nowTF >= 1) {
        // The last target lies just short of the end, and nowTF is set to exactly 1 so that the
        // next call goes on to GetNextPath.
        targetPosition = path->PositionAt(0.99f);
        nowTF = 1;
        return;
    }
    targetPosition = path->PositionAt(std::max(nowTF, 0.0f));
}

void AICar::GetNextPath() {
    spline::SplinePoint* end = path ? path->lastVisiblePoint() : nullptr;
    TrafficPointInfo* info = end != nullptr ? end->GetComponent<TrafficPointInfo>() : nullptr;
    spline::Spline* next = info != nullptr ? info->GetNextPath() : nullptr;
    if (next == nullptr) {
        isRun = false;
        // With no next road the state stays at the end, so later calls, such as from GhostMove,
        // arrive here again; the flag keeps the warning to one.
        if (!roadEndLogged_) {
            roadEndLogged_ = true;
            engine::Debug::LogWarning("The traffic car " + gameObject()->name() +
                                          " reached the end of a road that goes nowhere and stops",
                                      this);
        }
        return;
    }
    path = next;
    nowTF = 0;
    totleDistance = next->length();
    nowDistance = 0;
    targetPosition = next->PositionAtDistance(kPlaceAhead);
}

// While the car drives, nowDistance belongs to the current target, so the result lies ahead of the
// car itself. A ghost's transform stands still, and only this tells where it has got to.
engine::Vector3 AICar::NowPosition() const {
    return path ? path->PositionAtDistance(nowDistance) : transform()->position();
}

float AICar::SteerRate(engine::Vector3 local) const {
    // A target behind the car gets the full rate, to the same side whatever x is, because atan of
    // x / z would point the wrong way there.
    if (local.z < 0) {
        return steerSpeed;
    }
    // A target right under the car gives no direction: keep straight.
    if (local.x == 0) {
        return 0;
    }
    // The angle is in radians before scaling: x = 1, z = 1 gives 0.785 * 100 = 78.5 degrees per
    // second. At z = 0 the quotient is infinite and atan still yields a quarter turn, 1.57.
    return std::atan(local.x / local.z) * steerSpeed;
}

void AICar::Update() {
    if (!path || !path->initialized() || !isRun || isGhost) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    vec3 = self->InverseTransformPoint(targetPosition);
    self->Translate(engine::Vector3(0, 0, speed * dt));
    self->Rotate(engine::Vector3(0, SteerRate(vec3) * dt, 0));
    const float spin = speed * 100 * dt;
    for (const engine::Ref<engine::Transform>& wheel : wheels) {
        if (wheel) {
            wheel->Rotate(engine::Vector3(spin, 0, 0));
        }
    }
    if (HorizontalDistance(self->position(), targetPosition) <= kReachTarget) {
        GetNextTarget();
    }
}

void AICar::Stop(engine::Vector3 velocity) {
    if (body_) {
        // The body has to be dynamic before it gets a velocity, so that physics carries the car on
        // once Update no longer moves it.
        body_->setIsKinematic(false);
        body_->setVelocity(velocity);
    }
    isRun = false;
}

void AICar::OnTriggerEnter(engine::Collider* other) {
    // OnTriggerExit must skip the same colliders as this, or triggerNumber would drift.
    if (other == nullptr || other->isTrigger()) {
        return;
    }
    Stop(transform()->forward() * kObstacleSpeed);
    ++triggerNumber;
}

void AICar::OnTriggerExit(engine::Collider* other) {
    if (other == nullptr || other->isTrigger()) {
        return;
    }
    --triggerNumber;
    // With two obstacles inside, the first exit leaves 1 and books nothing; the second brings 0
    // and books ReBack. The count is held at 0 because SetGhost may have reset it in between.
    if (triggerNumber <= 0) {
        triggerNumber = 0;
        Invoke("ReBack", kReBackDelay);
    }
}

void AICar::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Transform* other = collision.transform();
    if (other == nullptr || other->root()->gameObject()->layer() != engine::LayerMask::NameToLayer("Vehicle")) {
        return;
    }
    Stop(transform()->forward() * speed);
    Invoke("ReBack", kReBackDelay);
}

void AICar::ReBack() {
    if (triggerNumber > 0) {
        Invoke("ReBack", kReBackDelay);
        return;
    }
    const engine::Transform* self = transform();
    const engine::Vector3 down = -self->up();
    // The ray starts 0.1 above the car's origin and reaches 0.9 below it, along the car's own
    // down. A car on its roof casts it at the sky, misses the ground and stays stopped.
    if (engine::Physics::Raycast(self->position() - down * 0.1f, down, 1, groundLayer)) {
        isRun = true;
    }
}

void AICar::SetGhost(bool isOpen) {
    isGhost = isOpen;
    if (carModel) {
        carModel->SetActive(!isOpen);
    }
    for (const engine::Ref<engine::Collider>& collider : colliders_) {
        if (collider) {
            collider->setEnabled(!isOpen);
        }
    }
    if (isOpen) {
        if (body_) {
            body_->setIsKinematic(true);
        }
        lastTime = TrafficClock::Now();
        return;
    }
    if (path) {
        PlaceAtDistance(nowDistance, true);
    }
    targetPosition = transform()->position();
    if (body_) {
        body_->setIsKinematic(false);
        body_->setVelocity(engine::Vectors::zero());
    }
    GetNextTarget();
    triggerNumber = 0;
    isRun = true;
}

// Needs SetGhost(true) first, which sets lastTime; each call then adds only the time since the
// last one. At speed 3, a clock step of 0.5 adds 1.5. Distance beyond the road's end is dropped,
// as GetNextPath starts at 0.
void AICar::GhostMove() {
    const double now = TrafficClock::Now();
    nowDistance += speed * static_cast<float>(now - lastTime);
    lastTime = now;
    if (path && nowDistance > totleDistance) {
        GetNextPath();
    }
}

} // namespace parkgame
