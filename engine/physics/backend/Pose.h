#pragma once

#include "engine/core/Transform.h"

namespace engine::physics {

// Where a transform is in the world: position, rotation and the product of the scales down to it.
// The physics scene compares poses exactly to tell whether game code moved a transform.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};

    bool operator==(const Pose& other) const {
        return position == other.position && rotation == other.rotation && scale == other.scale;
    }

    Vector3 TransformPoint(Vector3 local) const { return position + rotation * local; }
    Vector3 InverseTransformPoint(Vector3 world) const { return glm::inverse(rotation) * (world - position); }
};

// Composed from the local values up the hierarchy, without building matrices.
Pose WorldPose(const Transform& transform);

// The transform's pose, or `kept` when it is no number: the scene keeps the object where it was and
// says so once, until the pose is a number again.
Pose TakePose(const Transform& transform, const Pose& kept, bool& reported);

bool IsFinite(const Pose& pose);

} // namespace engine::physics
