#pragma once

#include <string>

#include "engine/anim/AvatarIK.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// The three bones of a limb that inverse kinematics bends: names of transforms below the animator's
// object. Blank names take the usual ones ("LeftArm", "LeftForeArm", "LeftHand"; "LeftUpLeg", "LeftLeg",
// "LeftFoot"; and the same on the right).
struct AnimatorLimb {
    AvatarIKGoal goal = AvatarIKGoal::LeftHand;
    std::string upper;
    std::string lower;
    std::string end;

    bool operator==(const AnimatorLimb&) const = default;

    static void Describe(RecordBuilder<AnimatorLimb>& t) {
        t.field("goal", &AnimatorLimb::goal)
            .field("upper", &AnimatorLimb::upper)
            .field("lower", &AnimatorLimb::lower)
            .field("end", &AnimatorLimb::end);
    }
};

} // namespace engine
