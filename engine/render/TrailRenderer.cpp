/*
 * Keeps a list of points behind a moving object, oldest first, and drops them as they age.
 * Enabling a trail puts it in a shared list and disabling takes it out; a system at
 * Stage::Visibility walks that list and has each trail expire and add points, before its box is
 * tested. The list holds raw pointers, so a trail must leave it before it is destroyed.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Systems.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::vector<TrailRenderer*>& Trails() {
    static std::vector<TrailRenderer*> trails;
    return trails;
}

void AdvanceTrails() {
    for (TrailRenderer* trail : Trails()) {
        trail->Advance();
    }
}

// Before the visibility test, so that it sees this frame's trail.
const SystemRegistration advanceEachFrame(Stage::Visibility, 0, AdvanceTrails);
const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { Trails().clear(); });

} // namespace

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("GetPosition: index " + std::to_string(index) + " is outside the " +
                        std::to_string(positionCount()) + " points of the trail");
        return {0, 0, 0};
    }
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::Advance() {
    double now = Time::timeAsDouble();
    // Points are appended in time order, so the expired ones form a prefix. With `time` 5 and now
    // 12, a point from 6 goes and one from 7 stays; if all are too old, the list empties. This
    // runs even when not emitting, so a stopped trail still fades out.
    auto fresh =
        std::find_if(points_.begin(), points_.end(), [&](const Point& point) { return now - point.time <= time; });
    points_.erase(points_.begin(), fresh);
    if (!emitting) {
        return;
    }
    Vector3 position = transform()->position();
    // The distance is from the last kept point, not last frame's position, so slow movement adds
    // up: at 0.04 a frame and a minimum of 0.1, the third frame adds a point.
    if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance) {
        points_.push_back(Point{position, now});
    }
}

bool TrailRenderer::WorldBounds(Bounds& box) const {
    if (points_.empty()) {
        return false;
    }
    box = Bounds(points_.front().position, Vector3(0, 0, 0));
    for (const Point& point : points_) {
        box.Encapsulate(point.position);
    }
    box.Expand(std::max(startWidth, endWidth));
    return true;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Trails().push_back(this);
}

void TrailRenderer::OnDisable() {
    std::erase(Trails(), this);
    Renderer::OnDisable();
}

} // namespace engine
