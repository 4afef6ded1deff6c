#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "src/ui/animation/UiAnimation.h"

namespace parkgame {

// A more-games icon for menus: one object while the more-games panel is ready, another while it is not, and
// at intervals an attention animation followed by a named shake tween.
class MoreGameAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(MoreGameAnimation, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> hasObject;
    engine::Ref<engine::GameObject> noObject;
    float timeDuration = 5;
    engine::Ref<UiAnimation> yoAnimation;
    float timer = 0;
    bool isPlaying = false;
    std::string uitweenname = "tarpaShake";

    static void Describe(engine::TypeBuilder<MoreGameAnimation>& t);

    void Awake() override { timer = timeDuration; }
    void Update() override;
    void EndPlayAnimation();

private:
    engine::Coroutine EndPlayAnimationLater(float seconds);
};

} // namespace parkgame
