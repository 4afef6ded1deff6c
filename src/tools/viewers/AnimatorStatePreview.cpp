/*
 * Forwards state names to the target animator, and does nothing while no animator is set. The path
 * helper stands apart and uses no object state.
 */
#include "src/tools/viewers/AnimatorStatePreview.h"

namespace parkgame {

void AnimatorStatePreview::Describe(engine::TypeBuilder<AnimatorStatePreview>& t) {
    t.field("stateList", &AnimatorStatePreview::stateList)
        .field("animationClips", &AnimatorStatePreview::animationClips)
        .field("targetAnimator", &AnimatorStatePreview::targetAnimator)
        .field("crossfadeTime", &AnimatorStatePreview::crossfadeTime);
    t.op("PlayState", &AnimatorStatePreview::PlayState);
}

void AnimatorStatePreview::PlayState(std::string stateName) {
    if (targetAnimator) {
        targetAnimator->Play(stateName);
    }
}

void AnimatorStatePreview::CrossState(std::string_view stateName, float transitionDuration) {
    if (targetAnimator) {
        targetAnimator->CrossFade(stateName, transitionDuration);
    }
}

std::string AnimatorStatePreview::GetFileName(std::string_view source) {
    // The order matters when both separators occur: "a/b\c" is cut at the slash and gives "b\c".
    // "clips/run.anim" gives "run.anim" with its extension kept, and a path ending in a separator
    // gives an empty text.
    for (char separator : {'/', '\\'}) {
        const std::size_t last = source.rfind(separator);
        if (last != std::string_view::npos) {
            return std::string(source.substr(last + 1));
        }
    }
    return std::string(source);
}

} // namespace parkgame
