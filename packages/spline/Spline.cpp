/*
 * Samples a curve through the SplinePoint children into a table of positions with their running
 * distance, and answers queries from that table. Refresh works in a fixed order: CollectPoints
 * copies the child positions, RebuildLengths samples the curve through them, and RebuildTangents
 * derives directions from the samples. Update repeats these steps when a point has moved. A query
 * turns its parameter from 0 to 1 into a distance, finds the samples around it and interpolates,
 * so it sees a moved point only after a rebuild.
 */
#include "packages/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/log/Debug.h"
#include "packages/spline/SplinePoint.h"

ENGINE_ENUM_NAMES(spline::SplineShape, {spline::SplineShape::Linear, "Linear"}, {spline::SplineShape::Smooth, "Smooth"})

namespace spline {

using engine::Vector3;

void Spline::Describe(engine::TypeBuilder<Spline>& t) {
    t.field("closed", &Spline::closed)
        .field("shape", &Spline::shape)
        .field("sections", &Spline::sections)
        .field("autoRefresh", &Spline::autoRefresh)
        .field("autoRefreshLength", &Spline::autoRefreshLength)
        .field("autoRefreshOrientation", &Spline::autoRefreshOrientation)
        .op("Refresh", &Spline::Refresh);
}

// Searches from the end; empty references are skipped, and a point counts as visible by its own
// active flag.
SplinePoint* Spline::lastVisiblePoint() const {
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
        if (*point && (*point)->gameObject()->activeSelf()) {
            return point->get();
        }
    }
    return nullptr;
}

void Spline::Awake() {
    Refresh();
}

void Spline::Update() {
    // Only the points' positions and number are compared. A change to `closed`, `shape` or
    // `sections` goes unnoticed here and needs a call to Refresh.
    if (!autoRefresh || !PointsMoved()) {
        return;
    }
    CollectPoints();
    // Lengths come before tangents: RebuildLengths replaces the samples and gives them a
    // placeholder tangent, which RebuildTangents then overwrites.
    if (autoRefreshLength) {
        RebuildLengths();
    }
    if (autoRefreshOrientation) {
        RebuildTangents();
    }
}

void Spline::Refresh() {
    CollectPoints();
    RebuildLengths();
    RebuildTangents();
    initialized_ = true;
}

void Spline::CollectPoints() {
    points_.clear();
    controlPositions_.clear();
    for (engine::Transform* child : transform()->children()) {
        auto* point = child->GetComponent<SplinePoint>();
        if (point == nullptr) {
            continue;
        }
        point->spline_ = this;
        // The index counts only children with a SplinePoint, and `points_` and `controlPositions_`
        // grow together, so one index fits both.
        point->index_ = static_cast<int>(points_.size());
        points_.emplace_back(point);
        controlPositions_.push_back(child->position());
    }
}

bool Spline::PointsMoved() const {
    std::size_t index = 0;
    for (engine::Transform* child : transform()->children()) {
        if (child->GetComponent<SplinePoint>() == nullptr) {
            continue;
        }
        if (index >= controlPositions_.size() || child->position() != controlPositions_[index]) {
            return true;
        }
        ++index;
    }
    // Catches points removed from the end, which the loop can't see: with 3 stored and 2 left,
    // every comparison matches but 2 != 3.
    return index != controlPositions_.size();
}

int Spline::SegmentCount() const {
    int count = static_cast<int>(controlPositions_.size());
    if (count < 2) {
        return 0;
    }
    // A closed curve has one more segment, from the last point back to the first: 4 points give 4
    // segments closed and 3 open.
    return closed ? count : count - 1;
}

// An index outside an open curve needs at least two points, as the mirroring reads the end point's
// neighbour. Callers make sure of this through SegmentCount.
Vector3 Spline::PointPosition(int index) const {
    int count = static_cast<int>(controlPositions_.size());
    if (closed) {
        // % keeps the sign in C++, so the count is added before the second %: with 4 points, -1
        // becomes 3 and 4 becomes 0.
        return controlPositions_[((index % count) + count) % count];
    }
    // Past an open end the curve continues straight, mirrored about the end point.
    if (index < 0) {
        return 2.0f * controlPositions_[0] - controlPositions_[1];
    }
    if (index >= count) {
        return 2.0f * controlPositions_[count - 1] - controlPositions_[count - 2];
    }
    return controlPositions_[index];
}

Vector3 Spline::Evaluate(int segment, float local) const {
    Vector3 p1 = PointPosition(segment);
    Vector3 p2 = PointPosition(segment + 1);
    if (shape == SplineShape::Linear) {
        return p1 + (p2 - p1) * local;
    }
    Vector3 p0 = PointPosition(segment - 1);
    Vector3 p3 = PointPosition(segment + 2);
    float t = local;
    float t2 = t * t;
    float t3 = t2 * t;
    // A Catmull-Rom curve: at t = 0 the sum is p1 and at t = 1 it is p2, so the curve passes
    // through the control points, while p0 and p3 only shape the slope.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void Spline::RebuildLengths() {
    samples_.clear();
    length_ = 0;
    int segments = SegmentCount();
    int perSegment = std::max(1, sections);
    if (segments == 0) {
        if (!controlPositions_.empty()) {
            samples_.push_back({0, controlPositions_[0], {0, 0, 1}});
        }
        for (auto& point : points_) {
            point->distance_ = 0;
        }
        return;
    }
    samples_.reserve(static_cast<std::size_t>(segments) * perSegment + 1);
    // The first sample is placed here and the steps below start at 1, because each segment begins
    // where the previous one ended. Three segments of 10 sections give 31 samples.
    samples_.push_back({0, Evaluate(0, 0), {0, 0, 1}});
    for (int segment = 0; segment < segments; ++segment) {
        if (segment < static_cast<int>(points_.size())) {
            // Set before this segment's length is added, so it is the distance at which the point
            // itself lies.
            points_[segment]->distance_ = length_;
        }
        for (int step = 1; step <= perSegment; ++step) {
            Vector3 position = Evaluate(segment, static_cast<float>(step) / perSegment);
            length_ += glm::length(position - samples_.back().position);
            samples_.push_back({length_, position, {0, 0, 1}});
        }
    }
    // The last point of an open curve starts no segment and so gets the full length here; on a
    // closed curve the loop has already set it.
    if (!closed && !points_.empty()) {
        points_.back()->distance_ = length_;
    }
}

void Spline::RebuildTangents() {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        std::size_t from = i == 0 ? 0 : i - 1;
        std::size_t to = std::min(i + 1, samples_.size() - 1);
        Vector3 direction = samples_[to].position - samples_[from].position;
        float size = glm::length(direction);
        // Samples that coincide have no direction, and dividing by their distance would fail, so
        // they get the forward axis.
        samples_[i].tangent = size > 1e-6f ? direction / size : Vector3(0, 0, 1);
    }
}

float Spline::DistanceAt(float parameter) const {
    return std::clamp(parameter, 0.0f, 1.0f) * length_;
}

float Spline::ParameterAt(float distance) const {
    return length_ > 0 ? std::clamp(distance / length_, 0.0f, 1.0f) : 0.0f;
}

// Clamps on closed curves too: with a length of 10, 12 becomes 10. Going round is handled in
// MoveParameter.
float Spline::WrapDistance(float distance) const {
    if (length_ <= 0) {
        return 0;
    }
    return std::clamp(distance, 0.0f, length_);
}

std::size_t Spline::SampleIndex(float distance) const {
    auto after = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                  [](float value, const Sample& sample) { return value < sample.distance; });
    std::size_t index = after == samples_.begin() ? 0 : static_cast<std::size_t>(after - samples_.begin()) - 1;
    // Stops at the last but one sample so that index + 1 exists. With distances 0, 1 and 2, a
    // distance of 1 gives index 1, and 2 gives 1 as well.
    return std::min(index, samples_.size() >= 2 ? samples_.size() - 2 : 0);
}

Vector3 Spline::PositionAtDistance(float distance, bool exact) const {
    if (samples_.empty()) {
        return transform()->position();
    }
    if (samples_.size() == 1) {
        return samples_[0].position;
    }
    distance = WrapDistance(distance);
    std::size_t index = SampleIndex(distance);
    const Sample& from = samples_[index];
    const Sample& to = samples_[index + 1];
    float span = to.distance - from.distance;
    float fraction = span > 0 ? (distance - from.distance) / span : 0.0f;
    if (!exact) {
        return from.position + (to.position - from.position) * fraction;
    }
    // Maps the sample interval back to its segment: with 10 sections, index 13 and fraction 0.5
    // give segment 1 at 0.35. This holds only while `sections` is what the samples were built
    // with.
    int perSegment = std::max(1, sections);
    int segment = static_cast<int>(index) / perSegment;
    float local = (static_cast<float>(index % perSegment) + fraction) / perSegment;
    return Evaluate(segment, local);
}

Vector3 Spline::PositionAt(float parameter, bool exact) const {
    return PositionAtDistance(DistanceAt(parameter), exact);
}

Vector3 Spline::TangentAtDistance(float distance) const {
    if (samples_.size() < 2) {
        return {0, 0, 1};
    }
    std::size_t index = SampleIndex(WrapDistance(distance));
    // The direction is that of the whole interval, so it changes in steps from sample to sample;
    // the stored tangent serves only when the two samples coincide.
    Vector3 direction = samples_[index + 1].position - samples_[index].position;
    float size = glm::length(direction);
    return size > 1e-6f ? direction / size : samples_[index].tangent;
}

engine::Quaternion Spline::OrientationAt(float parameter) const {
    return engine::Rotation::LookRotation(TangentAtDistance(DistanceAt(parameter)));
}

float Spline::MoveParameter(float parameter, float length, SplineEnd end) const {
    if (length_ <= 0) {
        return 0;
    }
    float distance = DistanceAt(parameter) + length;
    if (closed || end == SplineEnd::Loop) {
        // fmod keeps the sign, so a negative rest is lifted by one length: with a length of 10, 12
        // becomes 2 and -3 becomes 7. Without looping, ParameterAt stops the move at the ends.
        distance = std::fmod(distance, length_);
        if (distance < 0) {
            distance += length_;
        }
    }
    return ParameterAt(distance);
}

} // namespace spline
