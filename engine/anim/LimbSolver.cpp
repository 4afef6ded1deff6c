#include "engine/anim/LimbSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Rotation.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

struct UsualNames {
    const char* upper;
    const char* lower;
    const char* end;
};

constexpr UsualNames kUsual[] = {
    {"LeftUpLeg", "LeftLeg", "LeftFoot"},
    {"RightUpLeg", "RightLeg", "RightFoot"},
    {"LeftArm", "LeftForeArm", "LeftHand"},
    {"RightArm", "RightForeArm", "RightHand"},
};

Transform* FindBelow(Transform& root, const std::string& name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->name() == name) {
            return child;
        }
        if (Transform* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The part of `v` square to the unit `axis`.
Vector3 Across(Vector3 v, Vector3 axis) {
    return v - axis * glm::dot(v, axis);
}

// Any direction square to the unit `axis`.
Vector3 AnyAcross(Vector3 axis) {
    Vector3 other = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    return glm::normalize(Across(other, axis));
}

// The world turn that points `from` (from the pivot) along `to`; none for a zero direction.
Quaternion Turn(Vector3 from, Vector3 to) {
    if (glm::length(from) < kTiny || glm::length(to) < kTiny) {
        return Rotation::identity();
    }
    return Rotation::FromToRotation(from, to);
}

} // namespace

void LimbSolver::Bind(Transform& root, const std::vector<AnimatorLimb>& limbs) {
    limbs_.clear();
    for (const AnimatorLimb& entry : limbs) {
        const UsualNames& usual = kUsual[static_cast<int>(entry.goal)];
        const std::string names[] = {entry.upper.empty() ? usual.upper : entry.upper,
                                     entry.lower.empty() ? usual.lower : entry.lower,
                                     entry.end.empty() ? usual.end : entry.end};
        Limb limb{entry.goal, {}};
        bool complete = true;
        for (int i = 0; i < 3; ++i) {
            Transform* bone = FindBelow(root, names[i]);
            complete = complete && bone != nullptr;
            limb.bones[static_cast<std::size_t>(i)].transform = bone;
        }
        if (complete) {
            limbs_.push_back(limb);
        }
    }
}

void LimbSolver::Solve(const std::array<LimbTarget, 4>& targets) {
    for (Limb& limb : limbs_) {
        Restore(limb);
        const LimbTarget& target = targets[static_cast<std::size_t>(limb.goal)];
        if (target.positionWeight <= 0 && target.rotationWeight <= 0) {
            continue;
        }
        SolveLimb(limb, target);
        Record(limb);
    }
}

void LimbSolver::Restore(Limb& limb) {
    for (Bone& bone : limb.bones) {
        if (!bone.transform) {
            continue;
        }
        // A bone posed by someone else since the last solve keeps that pose as its unsolved one.
        if (bone.touched && bone.transform->localRotation() == bone.solved) {
            bone.transform->setLocalRotation(bone.unsolved);
        }
        bone.unsolved = bone.transform->localRotation();
        bone.touched = false;
    }
}

void LimbSolver::Record(Limb& limb) {
    for (Bone& bone : limb.bones) {
        if (bone.transform) {
            bone.solved = bone.transform->localRotation();
            bone.touched = true;
        }
    }
}

void LimbSolver::SolveLimb(Limb& limb, const LimbTarget& target) {
    Transform* upper = limb.bones[0].transform.get();
    Transform* lower = limb.bones[1].transform.get();
    Transform* end = limb.bones[2].transform.get();
    if (upper == nullptr || lower == nullptr || end == nullptr) {
        return;
    }
    const Vector3 a = upper->position();
    const Vector3 b = lower->position();
    const Vector3 c = end->position();
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    const Vector3 goal = c + (target.position - c) * std::clamp(target.positionWeight, 0.0f, 1.0f);
    const Vector3 toGoal = goal - a;
    if (target.positionWeight > 0 && glm::length(toGoal) > kTiny && upperLength > kTiny && lowerLength > kTiny) {
        const Vector3 axis = glm::normalize(toGoal);
        const float reach = std::min(glm::length(toGoal), upperLength + lowerLength);
        Vector3 bend = Across(b - a, axis);
        bend = glm::length(bend) > kTiny ? glm::normalize(bend) : AnyAcross(axis);
        const Vector3 hinted = Across(target.hintPosition - a, axis);
        if (target.hintWeight > 0 && glm::length(hinted) > kTiny) {
            const Vector3 mixed = bend + (glm::normalize(hinted) - bend) * std::min(target.hintWeight, 1.0f);
            bend = glm::length(mixed) > kTiny ? glm::normalize(mixed) : glm::normalize(hinted);
        }
        const float along =
            std::clamp((upperLength * upperLength - lowerLength * lowerLength + reach * reach) / (2 * reach),
                       -upperLength, upperLength);
        const float out = std::sqrt(std::max(0.0f, upperLength * upperLength - along * along));
        const Vector3 knee = a + axis * along + bend * out;
        const Quaternion upperTurn = Turn(b - a, knee - a);
        upper->setRotation(upperTurn * upper->rotation());
        // Where the end went with the upper bone, worked out rather than read back through the hierarchy.
        const Vector3 carried = a + upperTurn * (c - a);
        lower->setRotation(Turn(carried - knee, a + axis * reach - knee) * lower->rotation());
    }
    const float turn = std::clamp(target.rotationWeight, 0.0f, 1.0f);
    if (turn > 0) {
        end->setRotation(Rotation::Slerp(end->rotation(), target.rotation, turn));
    }
}

} // namespace engine
