#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkgame {

// Plays an animator's states by name, at once or cross-faded.
class AnimatorStatePreview : public engine::Behaviour {
    ENGINE_COMPONENT(AnimatorStatePreview, engine::Behaviour)
public:
    std::vector<std::string> stateList;
    std::vector<std::shared_ptr<engine::AnimationClip>> animationClips;
    engine::Ref<engine::Animator> targetAnimator;
    float crossfadeTime = 0.5f;

    static void Describe(engine::TypeBuilder<AnimatorStatePreview>& t);

    void PlayState(std::string stateName);
    void CrossState(std::string_view stateName, float transitionDuration);
    // The text after the last "/", else after the last "\", else the whole text.
    static std::string GetFileName(std::string_view source);
    template <class T> static std::vector<T> GetSelectedTypeObject() { return {}; }
};

} // namespace parkgame
