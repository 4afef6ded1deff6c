/*
 * Eases a sprite's alpha towards the value TargetAlpha picks from the virtual controls, leaving
 * the other colour channels as they are.
 */
#include "src/game/BackLight.h"

#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

void BackLight::Describe(engine::TypeBuilder<BackLight>& t) {
    t.field("sprender", &BackLight::sprender).field("isRight", &BackLight::isRight);
}

float BackLight::TargetAlpha() const {
    using virtualinput::VirtualInput;
    const float horizontal = VirtualInput::GetAxis("Horizontal");
    const bool towardsThisSide = isRight ? horizontal > 0 : horizontal < 0;
    // Throttle in either direction counts, so reversing in a turn lights this side too.
    if (VirtualInput::GetAxis("Vertical") != 0 && towardsThisSide) {
        return 1;
    }
    return VirtualInput::GetButton("Jump") ? 1.0f : 0.0f;
}

void BackLight::Update() {
    if (!sprender) {
        return;
    }
    engine::Color color = sprender->color;
    // A frame of 0.02 s closes a tenth of the gap: from 0 towards 1 it goes 0.1, then 0.19.
    color.a = engine::Math::Lerp(color.a, TargetAlpha(), engine::Time::deltaTime() * 5);
    sprender->color = color;
}

} // namespace parkgame
