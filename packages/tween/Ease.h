#pragma once

#include "engine/core/EnumNames.h"

namespace tween {

// The named eases, numbered as scene data stores them. Unset means the default ease (OutQuad).
enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

constexpr Ease defaultEase = Ease::OutQuad;

// Whether a number read from data names an ease.
bool IsKnownEase(Ease ease);

// The shape parameters of the eases that have one. NaN stands for "the ease's own default".
//  - back eases: the overshoot (1.70158);
//  - elastic eases: the amplitude (1) and the period (0.3, 0.45 for in-out);
//  - flash eases: the number of times the value reaches its end (2, at least 1), and no period.
struct EaseShape {
    float overshootOrAmplitude;
    float period;
};
EaseShape DefaultShape();

// Progress at normalised time t (0 to 1). Every ease gives 0 at 0 and 1 at 1; elastic and back
// eases leave the 0..1 range in between. Unset and unknown eases give the default ease.
float EaseValue(Ease ease, float t, EaseShape shape = DefaultShape());

} // namespace tween

ENGINE_ENUM_NAMES(
    tween::Ease, {tween::Ease::Unset, "Unset"}, {tween::Ease::Linear, "Linear"}, {tween::Ease::InSine, "InSine"},
    {tween::Ease::OutSine, "OutSine"}, {tween::Ease::InOutSine, "InOutSine"}, {tween::Ease::InQuad, "InQuad"},
    {tween::Ease::OutQuad, "OutQuad"}, {tween::Ease::InOutQuad, "InOutQuad"}, {tween::Ease::InCubic, "InCubic"},
    {tween::Ease::OutCubic, "OutCubic"}, {tween::Ease::InOutCubic, "InOutCubic"}, {tween::Ease::InQuart, "InQuart"},
    {tween::Ease::OutQuart, "OutQuart"}, {tween::Ease::InOutQuart, "InOutQuart"}, {tween::Ease::InQuint, "InQuint"},
    {tween::Ease::OutQuint, "OutQuint"}, {tween::Ease::InOutQuint, "InOutQuint"}, {tween::Ease::InExpo, "InExpo"},
    {tween::Ease::OutExpo, "OutExpo"}, {tween::Ease::InOutExpo, "InOutExpo"}, {tween::Ease::InCirc, "InCirc"},
    {tween::Ease::OutCirc, "OutCirc"}, {tween::Ease::InOutCirc, "InOutCirc"}, {tween::Ease::InElastic, "InElastic"},
    {tween::Ease::OutElastic, "OutElastic"}, {tween::Ease::InOutElastic, "InOutElastic"},
    {tween::Ease::InBack, "InBack"}, {tween::Ease::OutBack, "OutBack"}, {tween::Ease::InOutBack, "InOutBack"},
    {tween::Ease::InBounce, "InBounce"}, {tween::Ease::OutBounce, "OutBounce"},
    {tween::Ease::InOutBounce, "InOutBounce"}, {tween::Ease::Flash, "Flash"}, {tween::Ease::InFlash, "InFlash"},
    {tween::Ease::OutFlash, "OutFlash"}, {tween::Ease::InOutFlash, "InOutFlash"})
