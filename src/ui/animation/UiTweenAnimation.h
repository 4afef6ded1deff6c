#pragma once

#include "engine/core/Behaviour.h"
#include "packages/tween/Ease.h"
#include "packages/tween/LoopType.h"
#include "packages/tween/Tween.h"

namespace parkgame {

// The settings the small looping tweens share: each drives one property of one element from its
// start value to its end value, in real time, from when it starts until it ends or is destroyed.
class UiTweenAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(UiTweenAnimation, engine::Behaviour)
public:
    float delay = 0;
    float duration = 1;
    tween::Ease easeType = tween::Ease::Linear;
    int loopCount = -1;
    tween::LoopType loopType = tween::LoopType::Restart;

    static void Describe(engine::TypeBuilder<UiTweenAnimation>& t);

    void Start() override { StartTween(); }
    void OnDestroy() override { EndTween(); }

    // Stops the running tween; each member then sets its start value and tweens to its end value.
    virtual void StartTween() { EndTween(); }
    void EndTween();

protected:
    // Real time, with this component's delay, loops and ease; the tween is remembered for EndTween.
    void Run(tween::Tween started);

private:
    tween::Tween running_;
};

} // namespace parkgame
