#include "engine/physics/backend/Pose.h"

#include "engine/log/Debug.h"

namespace engine::physics {

Pose WorldPose(const Transform& transform) {
    Pose pose{transform.localPosition(), transform.localRotation(), transform.localScale()};
    for (const Transform* parent = transform.parent(); parent != nullptr; parent = parent->parent()) {
        pose.position = parent->localPosition() + parent->localRotation() * (parent->localScale() * pose.position);
        pose.rotation = parent->localRotation() * pose.rotation;
        pose.scale = parent->localScale() * pose.scale;
    }
    if (transform.parent() != nullptr) {
        pose.rotation = glm::normalize(pose.rotation);
    }
    return pose;
}

bool IsFinite(const Pose& pose) {
    const float values[] = {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y,
                            pose.rotation.z, pose.rotation.w, pose.scale.x,    pose.scale.y,    pose.scale.z};
    // A value less itself is zero when it is a number and not when it is infinite or not a number: one
    // sum tests them all without a branch each.
    float sum = 0;
    for (float value : values) {
        sum += value - value;
    }
    return sum == 0;
}

Pose TakePose(const Transform& transform, const Pose& kept, bool& reported) {
    Pose pose = WorldPose(transform);
    if (IsFinite(pose)) {
        reported = false;
        return pose;
    }
    if (!reported) {
        Debug::LogError("The position, rotation or scale of " + transform.name() +
                            " is not a number; the physics scene keeps it where it was",
                        &transform);
        reported = true;
    }
    return kept;
}

} // namespace engine::physics
