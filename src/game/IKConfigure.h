#pragma once

#include "engine/anim/AvatarIK.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace parkgame {

// A hand or foot pinned to a target object.
struct IKConfigure {
    bool ikActive = false;
    engine::AvatarIKGoal targetIk = engine::AvatarIKGoal::LeftFoot;
    engine::Ref<engine::Transform> targetTransform;
    float weight = 1;

    static void Describe(engine::RecordBuilder<IKConfigure>& t) {
        t.field("ikActive", &IKConfigure::ikActive)
            .field("targetIk", &IKConfigure::targetIk)
            .field("targetTransform", &IKConfigure::targetTransform)
            .field("weight", &IKConfigure::weight);
    }
};

// An elbow or knee drawn towards a target object, to choose which way its limb bends.
struct IKHintConfigure {
    bool ikActive = false;
    engine::AvatarIKHint targetIkHint = engine::AvatarIKHint::LeftKnee;
    engine::Ref<engine::Transform> targetTransform;
    float weight = 1;

    static void Describe(engine::RecordBuilder<IKHintConfigure>& t) {
        t.field("ikActive", &IKHintConfigure::ikActive)
            .field("targetIkHint", &IKHintConfigure::targetIkHint)
            .field("targetTransform", &IKHintConfigure::targetTransform)
            .field("weight", &IKHintConfigure::weight);
    }
};

} // namespace parkgame
