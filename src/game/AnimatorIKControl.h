#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "src/game/IKConfigure.h"

namespace parkgame {

// Pins a character's hands and feet (and draws its elbows and knees) to target objects in the animator's
// inverse-kinematics pass.
class AnimatorIKControl : public engine::Behaviour {
    ENGINE_COMPONENT(AnimatorIKControl, engine::Behaviour)
public:
    engine::Ref<engine::Animator> animator;
    std::vector<IKConfigure> iKConfigures;
    std::vector<IKHintConfigure> iKHintConfigures;

    static void Describe(engine::TypeBuilder<AnimatorIKControl>& t);

    void EnableRender() { ToggleTargetTransformRender(true); }
    void DisableRender() { ToggleTargetTransformRender(false); }
    // The goal targets' meshes; hint targets are left alone.
    void ToggleTargetTransformRender(bool show);
    void SetIkControlWeight(float weight);
    void SetTargetIkControlWeight(engine::AvatarIKGoal goal, float weight);
    void SetIkHintControlWeight(float weight);
    void SetTargetIkHintControlWeight(engine::AvatarIKHint hint, float weight);

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
};

} // namespace parkgame
