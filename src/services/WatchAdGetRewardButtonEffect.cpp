/*
 * Each frame moves the object's scale towards a target built from the pulse factor and the press
 * state. The pointer handlers only set clickDir; Update does the scaling, so press and release
 * ease in and out instead of jumping.
 */
#include "src/services/WatchAdGetRewardButtonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vectors.h"
#include "engine/time/Time.h"

namespace parkgame {

void WatchAdGetRewardButtonEffect::Describe(engine::TypeBuilder<WatchAdGetRewardButtonEffect>& t) {
    t.field("clickEffect", &WatchAdGetRewardButtonEffect::clickEffect)
        .field("IsAnimate", &WatchAdGetRewardButtonEffect::IsAnimate)
        .field("animteValue", &WatchAdGetRewardButtonEffect::animteValue)
        .field("clickvalue", &WatchAdGetRewardButtonEffect::clickvalue);
}

void WatchAdGetRewardButtonEffect::Update() {
    const float delta = engine::Time::deltaTime();
    // A factor of 1.05 with a clickvalue of 0.1 gives 1.155 on each axis while pressed, and 1.05
    // after release.
    const engine::Vector3 target =
        engine::Vectors::one() * (nowValue * (1 + clickvalue * static_cast<float>(clickDir)));
    engine::Transform* transform = gameObject()->transform();
    transform->setLocalScale(engine::Vectors::MoveTowards(transform->localScale(), target, delta));
    if (!IsAnimate) {
        return;
    }
    // The factor changes by 0.2 a second, so the default range of 0.1 takes about half a second
    // each way. It may pass a limit by one step before the direction turns.
    nowValue += delta * static_cast<float>(nowDir) * 0.2f;
    if (nowValue > 1 + animteValue) {
        nowDir = -1;
    } else if (nowValue < 1) {
        nowDir = 1;
    }
}

void WatchAdGetRewardButtonEffect::OnPointerDown(engine::PointerEventData&) {
    if (clickEffect) {
        clickDir = 1;
    }
}

void WatchAdGetRewardButtonEffect::OnPointerUp(engine::PointerEventData&) {
    if (clickEffect) {
        clickDir = 0;
    }
}

} // namespace parkgame
