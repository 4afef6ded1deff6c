/*
 * Takes a passenger from dancing on the spot to walking a list of points, then deactivates it.
 * WalkToTarget chooses the first point and sets the flag that Update waits for. Update turns and
 * steps toward the current point each frame, and calls Advance once it is close enough. Advance
 * moves the index on, starts the climbing animation for the last point and ends the walk after it.
 */
#include "src/game/DancePeople.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

namespace parkgame {

void DancePeople::Describe(engine::TypeBuilder<DancePeople>& t) {
    t.field("walkPoints", &DancePeople::walkPoints)
        .field("nowPoint", &DancePeople::nowPoint)
        .field("walkToTarget", &DancePeople::walkToTarget)
        .op("PlayDance", &DancePeople::PlayDance)
        .op("SetSpeed", &DancePeople::SetSpeed);
}

void DancePeople::Start() {
    // The random heading and the random start within the dance keep several passengers from moving
    // in step.
    transform()->setRotation(engine::Rotation::Euler(0, static_cast<float>(engine::Random::Range(0, 360)), 0));
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->Play("dance", -1, engine::Random::Range(0.0f, 0.9f));
    }
}

void DancePeople::PlayDance() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->Play("dance");
    }
}

void DancePeople::SetSpeed() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->speed = 1;
    }
}

void DancePeople::CrossFade(const char* state, float duration) {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->CrossFade(state, duration);
    }
}

void DancePeople::WalkToTarget(const std::vector<engine::Ref<engine::Transform>>& points) {
    // Only the two end points are checked here; Update passes over an empty one in between.
    if (points.empty() || !points.back() || !points.front()) {
        return;
    }
    walkToTarget = true;
    walkPoints = points;
    CrossFade("IdleWalk", 0.1f);
    // A person already beside the door (on its positive-x side) takes only the last two points.
    if (points.back()->InverseTransformPoint(transform()->position()).x > 0 && points.size() >= 2) {
        nowPoint = static_cast<int>(points.size()) - 2;
        return;
    }
    engine::Vector3 first = points.front()->position();
    // Only x and z come from the route; the person's own height is kept as the start of the ground
    // ray.
    transform()->setPosition(engine::Vector3(first.x, transform()->position().y, first.z));
    DropToGround();
    nowPoint = 0;
}

void DancePeople::DropToGround() {
    engine::RaycastHit hit;
    engine::Vector3 down = -transform()->up();
    // Without a hit the position stays as it is.
    if (engine::Physics::Raycast(transform()->position(), down, hit)) {
        transform()->setPosition(hit.point);
    }
}

void DancePeople::Update() {
    if (!walkToTarget) {
        return;
    }
    if (nowPoint >= static_cast<int>(walkPoints.size()) || !walkPoints[static_cast<std::size_t>(nowPoint)]) {
        Advance();
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Vector3 target = walkPoints[static_cast<std::size_t>(nowPoint)]->position();
    engine::Vector3 flat = target - transform()->position();
    flat.y = 0;
    // Height is left out so the person stays upright, and the length test avoids normalising a
    // zero vector when they stand right over the point.
    if (glm::length(flat) > 1e-4f) {
        engine::Quaternion facing = engine::Rotation::LookRotation(glm::normalize(flat));
        transform()->setRotation(engine::Rotation::RotateTowards(transform()->rotation(), facing, kTurnSpeed * dt));
    }
    // The step follows the direction faced, not the straight line to the point, so a turn bends
    // the path.
    engine::Vector3 step = transform()->forward() * kWalkSpeed * dt;
    // Only the last leg climbs: a frame of 0.02 s moves 0.02 forward and 0.01 up.
    if (nowPoint == static_cast<int>(walkPoints.size()) - 1) {
        step.y += kClimbSpeed * dt;
    }
    transform()->setPosition(transform()->position() + step);
    engine::Vector3 left = target - transform()->position();
    // Height is ignored here too, so the climb need not end level with the last point.
    if (glm::length(engine::Vector2(left.x, left.z)) < kReached) {
        Advance();
    }
}

void DancePeople::Advance() {
    ++nowPoint;
    if (nowPoint == static_cast<int>(walkPoints.size()) - 1) {
        CrossFade("UphillWalk", 0.5f);
    }
    // With five points, index 4 starts the climb and index 5 ends the walk. The cleared flag keeps
    // a reactivated person from walking on.
    if (nowPoint >= static_cast<int>(walkPoints.size())) {
        walkToTarget = false;
        gameObject()->SetActive(false);
    }
}

} // namespace parkgame
