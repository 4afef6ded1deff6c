/*
 * Moves a pedestrian straight from one spline control point to the next. Start places it on the
 * path and picks the first target; from then on Walk advances nowPosition, driven by Update while
 * visible and by GhostMove while a ghost. A ghost's transform keeps its old position until
 * SetGhost(false) moves it to nowPosition.
 */
#include "src/game/RoadNPCAI.h"

#include "engine/core/Transform.h"
#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "src/game/TrafficClock.h"

namespace parkgame {

namespace {
constexpr float kPlaceAhead = 0.01f;
constexpr float kReachPoint = 0.5f;
} // namespace

void RoadNPCAI::Describe(engine::TypeBuilder<RoadNPCAI>& t) {
    t.field("path", &RoadNPCAI::path)
        .field("nowTF", &RoadNPCAI::nowTF)
        .field("speed", &RoadNPCAI::speed)
        .field("dir", &RoadNPCAI::dir)
        .field("isRun", &RoadNPCAI::isRun)
        .field("peopleModel", &RoadNPCAI::peopleModel)
        .field("debug", &RoadNPCAI::debug);
}

void RoadNPCAI::Start() {
    if (!path) {
        return;
    }
    totleDistance = path->length();
    // A nowTF of 0.25 on a path 80 long starts at distance 20. FindNextTarget searches from this
    // value, so it must be set first.
    nowDistance = totleDistance * nowTF;
    const float parameter = path->MoveParameter(path->ParameterAt(nowDistance), kPlaceAhead, spline::SplineEnd::Loop);
    transform()->SetPositionAndRotation(path->PositionAt(parameter), path->OrientationAt(parameter));
    nowPosition = transform()->position();
    FindNextTarget();
}

void RoadNPCAI::FindNextTarget() {
    if (!path || path->points().empty()) {
        return;
    }
    const auto& points = path->points();
    // The first point is the fallback when the search finds none, as when walking forward beyond
    // the last point of a loop.
    targetPoint = points.front();
    if (dir >= 0) {
        // With points at 0, 10, 25 and 40 and a distance of 20, forward picks 25 and backward
        // picks 10.
        for (const engine::Ref<spline::SplinePoint>& point : points) {
            if (point && point->distanceAlongSpline() >= nowDistance) {
                targetPoint = point;
                break;
            }
        }
    } else {
        for (auto it = points.rbegin(); it != points.rend(); ++it) {
            if (*it && (*it)->distanceAlongSpline() <= nowDistance) {
                targetPoint = *it;
                break;
            }
        }
    }
    FaceTarget();
}

void RoadNPCAI::FaceTarget() {
    if (!targetPoint) {
        return;
    }
    const engine::Vector3 aim = targetPoint->transform()->position();
    // Standing on the target gives no direction to look in, so the old rotation stays.
    if (engine::Vectors::Equal(aim, nowPosition)) {
        return;
    }
    transform()->LookAt(aim);
}

// Requires a target, which Walk has checked. At an open end it clears isRun, which stops Update
// and GhostMove alike.
void RoadNPCAI::NextPoint() {
    spline::SplinePoint* next = dir >= 0 ? targetPoint->next() : targetPoint->previous();
    if (next == nullptr) {
        isRun = false;
        if (!pathEndLogged_) {
            pathEndLogged_ = true;
            engine::Debug::LogWarning("The pedestrian " + gameObject()->name() +
                                          " reached the end of a footpath that is not a loop and stops",
                                      this);
        }
        return;
    }
    targetPoint = next;
    FaceTarget();
}

// Passes at most one point per call: MoveTowards stops at the target, and the rest of a long step
// is dropped.
void RoadNPCAI::Walk(float step) {
    if (!targetPoint) {
        return;
    }
    const engine::Vector3 aim = targetPoint->transform()->position();
    nowPosition = engine::Vectors::MoveTowards(nowPosition, aim, step);
    if (engine::Vectors::Distance(nowPosition, aim) <= kReachPoint) {
        NextPoint();
    }
}

void RoadNPCAI::Update() {
    if (isGhost || !path || !path->initialized() || !isRun) {
        return;
    }
    nowPosition = transform()->position();
    Walk(speed * engine::Time::deltaTime());
    transform()->setPosition(nowPosition);
}

void RoadNPCAI::SetGhost(bool isOpen) {
    isGhost = isOpen;
    if (peopleModel) {
        peopleModel->SetActive(!isOpen);
    }
    if (isOpen) {
        // Starts the ghost's clock, so the first GhostMove covers only the time since this call.
        lastTime = TrafficClock::Now();
        return;
    }
    transform()->setPosition(nowPosition);
    FaceTarget();
}

void RoadNPCAI::GhostMove() {
    const double now = TrafficClock::Now();
    const float step = speed * static_cast<float>(now - lastTime);
    // Updated even when not running, so time spent standing is not walked off later.
    lastTime = now;
    if (isRun) {
        Walk(step);
    }
}

} // namespace parkgame
