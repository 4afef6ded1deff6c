#include "engine/physics/backend/Pose.h"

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

} // namespace engine::physics
