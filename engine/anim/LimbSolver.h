#pragma once

#include <array>
#include <vector>

#include "engine/anim/AnimatorLimb.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Types.h"

namespace engine {

// A goal and hint of one limb as a pass left them.
struct LimbTarget {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
    Vector3 hintPosition{0, 0, 0};
    float hintWeight = 0;

    bool operator==(const LimbTarget&) const = default;
};

// Bends two-bone limbs onto their goals. Each solve starts from the pose the limbs had before the last
// solve, unless something else has posed a bone since.
class LimbSolver {
public:
    // Finds the bones below `root`; limbs whose bones are missing are left out.
    void Bind(Transform& root, const std::vector<AnimatorLimb>& limbs);
    bool empty() const { return limbs_.empty(); }
    // Starts loading the bones, which lie apart in memory, ahead of a solve: their loads overlap each other
    // and the work before the solve.
    void Prefetch() const;
    void Solve(const std::array<LimbTarget, 4>& targets);

private:
    struct Bone {
        Ref<Transform> transform;
        // The pose before the last solve, the rotation the solve asked for and what the transform kept of it.
        Quaternion unsolved{1, 0, 0, 0};
        Quaternion asked{1, 0, 0, 0};
        Quaternion solved{1, 0, 0, 0};
        bool touched = false;
    };
    // Upper, lower and end bone, and their local rotations.
    using Bones = std::array<Transform*, 3>;
    using Pose = std::array<Quaternion, 3>;
    // What a solve starts from: the parent's world matrix, the bones' unsolved pose, places and scales, and the
    // goal.
    struct Start {
        Matrix4x4 base{1};
        Pose unsolved{};
        std::array<Vector3, 3> positions{};
        std::array<Vector3, 3> scales{};
        LimbTarget target;

        bool operator==(const Start&) const = default;
    };
    struct Limb {
        AvatarIKGoal goal = AvatarIKGoal::LeftFoot;
        std::array<Bone, 3> bones{};
        // The last solve's start and its result.
        Start last;
        Pose solvedPose{};
        bool remembered = false;
    };

    static Quaternion Unsolved(Bone& bone, const Transform& transform);
    static void Place(Bone& bone, Transform& transform, Quaternion rotation);
    static void SolveRemembered(Limb& limb, const Bones& bones, Pose& pose, const LimbTarget& target);
    static void SolveLimb(const Bones& bones, Pose& pose, const LimbTarget& target, const Matrix4x4& baseMatrix);

    std::vector<Limb> limbs_;
};

} // namespace engine
