/*
 * Copies lists of goal and hint settings into the animator on each inverse-kinematics pass. The
 * weight setters change only the stored entries, so their effect shows at the next OnAnimatorIK,
 * and an entry that is inactive or has no target still counts as 0. Start hides the target
 * objects' meshes, and the two render ops show or hide them later.
 */
#include "src/game/AnimatorIKControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace parkgame {

void AnimatorIKControl::Describe(engine::TypeBuilder<AnimatorIKControl>& t) {
    t.field("animator", &AnimatorIKControl::animator)
        .field("iKConfigures", &AnimatorIKControl::iKConfigures)
        .field("iKHintConfigures", &AnimatorIKControl::iKHintConfigures)
        .op("EnableRender", &AnimatorIKControl::EnableRender)
        .op("DisableRender", &AnimatorIKControl::DisableRender)
        .op("SetIkControlWeight", &AnimatorIKControl::SetIkControlWeight)
        .op("SetIkHintControlWeight", &AnimatorIKControl::SetIkHintControlWeight);
}

void AnimatorIKControl::Start() {
    ToggleTargetTransformRender(false);
}

void AnimatorIKControl::ToggleTargetTransformRender(bool show) {
    for (const IKConfigure& entry : iKConfigures) {
        if (!entry.targetTransform) {
            continue;
        }
        // Looks for a renderer on the target object itself; meshes on its children keep their
        // state.
        if (auto* renderer = entry.targetTransform->gameObject()->GetComponent<engine::MeshRenderer>()) {
            renderer->setEnabled(show);
        }
    }
}

void AnimatorIKControl::SetIkControlWeight(float weight) {
    for (IKConfigure& entry : iKConfigures) {
        entry.weight = weight;
    }
}

// Changes every entry with this goal, and does nothing when there is none.
void AnimatorIKControl::SetTargetIkControlWeight(engine::AvatarIKGoal goal, float weight) {
    for (IKConfigure& entry : iKConfigures) {
        if (entry.targetIk == goal) {
            entry.weight = weight;
        }
    }
}

void AnimatorIKControl::SetIkHintControlWeight(float weight) {
    for (IKHintConfigure& entry : iKHintConfigures) {
        entry.weight = weight;
    }
}

void AnimatorIKControl::SetTargetIkHintControlWeight(engine::AvatarIKHint hint, float weight) {
    for (IKHintConfigure& entry : iKHintConfigures) {
        if (entry.targetIkHint == hint) {
            entry.weight = weight;
        }
    }
}

void AnimatorIKControl::OnAnimatorIK(int) {
    if (!animator) {
        return;
    }
    for (const IKConfigure& entry : iKConfigures) {
        const bool on = entry.ikActive && entry.targetTransform;
        // The weight is written even for an entry that is off, as 0, so that a limb pinned earlier
        // is let go. Entries run in list order, so if two share a goal, the later one's weight is
        // set last, even when it is 0.
        const float weight = on ? entry.weight : 0.0f;
        animator->SetIKPositionWeight(entry.targetIk, weight);
        animator->SetIKRotationWeight(entry.targetIk, weight);
        if (on) {
            animator->SetIKPosition(entry.targetIk, entry.targetTransform->position());
            animator->SetIKRotation(entry.targetIk, entry.targetTransform->rotation());
        }
    }
    for (const IKHintConfigure& entry : iKHintConfigures) {
        const bool on = entry.ikActive && entry.targetTransform;
        // Hints take a position but no rotation: they only show where the joint should bend.
        animator->SetIKHintPositionWeight(entry.targetIkHint, on ? entry.weight : 0.0f);
        if (on) {
            animator->SetIKHintPosition(entry.targetIkHint, entry.targetTransform->position());
        }
    }
}

} // namespace parkgame
