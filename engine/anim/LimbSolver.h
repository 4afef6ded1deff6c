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
};

// Bends two-bone limbs onto their goals. Each solve starts from the pose the limbs had before the last
// solve, unless something else has posed a bone since.
class LimbSolver {
public:
    // Finds the bones below `root`; limbs whose bones are missing are left out.
    void Bind(Transform& root, const std::vector<AnimatorLimb>& limbs);
    bool empty() const { return limbs_.empty(); }
    void Solve(const std::array<LimbTarget, 4>& targets);

private:
    struct Bone {
        Ref<Transform> transform;
        // The pose before the last solve, and what the solve wrote.
        Quaternion unsolved{1, 0, 0, 0};
        Quaternion solved{1, 0, 0, 0};
        bool touched = false;
    };
    struct Limb {
        AvatarIKGoal goal;
        std::array<Bone, 3> bones;
    };

    static void Restore(Limb& limb);
    static void SolveLimb(Limb& limb, const LimbTarget& target);
    static void Record(Limb& limb);

    std::vector<Limb> limbs_;
};

} // namespace engine
