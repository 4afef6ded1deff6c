#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "src/ui/animation/UiTweenAnimation.h"

namespace parkgame {

// Types out `tipInfo`: the text shows as many of its first characters as the tweened length.
class TextAnimation : public UiTweenAnimation {
    ENGINE_COMPONENT(TextAnimation, UiTweenAnimation)
public:
    engine::Ref<engine::Text> item;
    float startValue = 0;
    float endValue = 1;
    std::string tipInfo;
    float currentLength = 0;

    static void Describe(engine::TypeBuilder<TextAnimation>& t);

    void StartTween() override;
    void FreshText();
};

} // namespace parkgame
