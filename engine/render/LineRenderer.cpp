/*
 * Keeps a line's points and works out the box they fill in the world. Access by index goes through
 * one range check, which logs a bad index instead of failing, and the type description reads and
 * replaces the points as a whole list.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

bool InRange(int index, std::size_t size, const char* operation) {
    // The sign is tested first, so the cast only sees values it leaves unchanged.
    if (index >= 0 && static_cast<std::size_t>(index) < size) {
        return true;
    }
    Debug::LogError(std::string(operation) + ": index " + std::to_string(index) + " is outside the " +
                    std::to_string(size) + " points of the line");
    return false;
}

} // namespace

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.property("positions", &LineRenderer::GetPositions, &LineRenderer::SetPositions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
}

// A negative count empties the line. Shrinking drops points from the end, and growing keeps those
// already there.
void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)), Vector3(0, 0, 0));
}

Vector3 LineRenderer::GetPosition(int index) const {
    return InRange(index, positions_.size(), "GetPosition") ? positions_[index] : Vector3(0, 0, 0);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (InRange(index, positions_.size(), "SetPosition")) {
        positions_[index] = position;
    }
}

bool LineRenderer::WorldBounds(Bounds& box) const {
    if (positions_.empty()) {
        return false;
    }
    Matrix4x4 toWorld = useWorldSpace ? Matrix4x4(1) : transform()->localToWorldMatrix();
    // Starts at the first point with no size, so the world origin is not drawn into the box. The
    // fourth component of 1 makes the object's position count.
    box = Bounds(Vector3(toWorld * Vector4(positions_.front(), 1)), Vector3(0, 0, 0));
    for (const Vector3& position : positions_) {
        box.Encapsulate(Vector3(toWorld * Vector4(position, 1)));
    }
    // Uses the wider end, so the strip's thickness is allowed for along its whole length.
    box.Expand(std::max(startWidth, endWidth));
    return true;
}

} // namespace engine
