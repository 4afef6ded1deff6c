/*
 * Pointer down scales the object to scaleTarget, while pointer up and pointer exit both send it to
 * oldScale, all through ScaleTo.
 */
#include "src/ui/animation/ButtonScaleTween.h"

#include "engine/core/GameObject.h"
#include "packages/tween/TransformTweens.h"

namespace parkgame {

void ButtonScaleTween::Describe(engine::TypeBuilder<ButtonScaleTween>& t) {
    t.field("scaleTarget", &ButtonScaleTween::scaleTarget)
        .field("tweenTime", &ButtonScaleTween::tweenTime)
        .field("ease", &ButtonScaleTween::ease)
        .field("oldScale", &ButtonScaleTween::oldScale);
}

void ButtonScaleTween::OnPointerDown(engine::PointerEventData&) {
    ScaleTo(scaleTarget);
}

void ButtonScaleTween::OnPointerUp(engine::PointerEventData&) {
    // oldScale is a configured value and isn't read from the transform, so a button that rests at
    // another size needs it set.
    ScaleTo(oldScale);
}

void ButtonScaleTween::OnPointerExit(engine::PointerEventData&) {
    ScaleTo(oldScale);
}

void ButtonScaleTween::ScaleTo(engine::Vector3 scale) {
    tween::Scale(transform(), scale, tweenTime).SetEase(ease).SetUpdate(true);
}

} // namespace parkgame
