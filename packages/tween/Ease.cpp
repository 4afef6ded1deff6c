/*
 * Maps normalised time to eased progress, with EaseValue choosing among small functions for the
 * curve families. Most in-out forms run the in curve at double speed and half height up to 0.5,
 * then the out curve the same way from there. Shape parameters arrive as NaN when unset and are
 * replaced by a family's default where they are used. The functions keep no state, so calls can
 * come in any order.
 */
#include "packages/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tween {

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float backOvershoot = 1.70158f;
constexpr float elasticPeriod = 0.3f;
constexpr float defaultFlashes = 2;

// NaN compares unequal even to itself, so only isnan can detect it; zero and negative values pass
// through as real settings.
float Or(float value, float fallback) {
    return std::isnan(value) ? fallback : value;
}

float Power(float t, int exponent) {
    float result = t;
    for (int i = 1; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1 - Power(1 - t, exponent);
}
float InOutPower(float t, int exponent) {
    if (t < 0.5f) {
        return Power(2 * t, exponent) / 2;
    }
    return 1 - Power(2 - 2 * t, exponent) / 2;
}

// The formula alone would start at 2^-10, about 0.001, so the start is pinned to an exact 0;
// OutExpo pins its end for the same reason.
float InExpo(float t) {
    return t <= 0 ? 0 : std::exp2(10 * t - 10);
}
float OutExpo(float t) {
    return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
}
float InOutExpo(float t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
}

// The max keeps a t slightly outside 0 to 1 from putting a negative number under the root, which
// would give NaN.
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
}
float InOutCirc(float t) {
    return t < 0.5f ? InCirc(2 * t) / 2 : (1 + OutCirc(2 * t - 1)) / 2;
}

// The elastic swing: an amplitude below 1 cannot reach the end values, so it counts as 1.
struct Swing {
    float amplitude;
    float period;
    float phase;
};
// The phase is the shift at which the sine equals 1 / amplitude, so that OutElastic gives exactly
// 0 as t nears 0. With amplitude 1 and period 0.3 it is 0.075, a quarter of the period. An
// amplitude below 1 would also take asin out of its domain.
Swing ElasticSwing(EaseShape shape, float defaultPeriod) {
    float amplitude = std::max(1.0f, Or(shape.overshootOrAmplitude, 1));
    float period = Or(shape.period, defaultPeriod);
    // The callers divide by the period, so zero or less falls back to the default.
    if (period <= 0) {
        period = defaultPeriod;
    }
    return {amplitude, period, period / (2 * pi) * std::asin(1 / amplitude)};
}

float InElastic(float t, EaseShape shape) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    Swing s = ElasticSwing(shape, elasticPeriod);
    return -(s.amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1 - s.phase) * 2 * pi / s.period));
}
float OutElastic(float t, EaseShape shape) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    Swing s = ElasticSwing(shape, elasticPeriod);
    return s.amplitude * std::exp2(-10 * t) * std::sin((t - s.phase) * 2 * pi / s.period) + 1;
}
float InOutElastic(float t, EaseShape shape) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    Swing s = ElasticSwing(shape, elasticPeriod * 1.5f);
    // u runs from -1 to 1 and the swing is strongest in the middle. At u = 0 the wave is -1 /
    // amplitude, so both branches meet at 0.5.
    float u = 2 * t - 1;
    float wave = std::sin((u - s.phase) * 2 * pi / s.period);
    if (u < 0) {
        return -0.5f * s.amplitude * std::exp2(10 * u) * wave;
    }
    return 0.5f * s.amplitude * std::exp2(-10 * u) * wave + 1;
}

// Dips below 0 until t reaches s / (s + 1), about 0.63 for the default overshoot.
float InBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}
float OutBack(float t, float s) {
    float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
float InOutBack(float t, float s) {
    // Halving the height would halve the overshoot too, so s is raised first. The default becomes
    // about 2.59, whose dip of about 0.2 halves to the 0.1 that InBack has.
    s *= 1.525f;
    return t < 0.5f ? InBack(2 * t, s) / 2 : (1 + OutBack(2 * t - 1, s)) / 2;
}

// Four parabolas of equal steepness, each moved to its own low point. As n is d squared, the first
// reaches 1 at t = 1 / d, and the others, with low points at 0.75, 0.9375 and 0.984375, join at 1
// as well.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? InBounce(2 * t) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// The value runs to the end and back again, reaching the end `flashes` times and finishing there.
float FlashWave(float t, EaseShape shape) {
    const int flashes = std::max(1, static_cast<int>(std::lround(Or(shape.overshootOrAmplitude, defaultFlashes))));
    // An odd number of strokes makes the wave finish at its end. Two flashes make three strokes,
    // up, down and up: t = 0.4 is 1.2 strokes in, so the second stroke has fallen to 0.8.
    const int strokes = 2 * flashes - 1;
    const float stroke = std::min(t * static_cast<float>(strokes), static_cast<float>(strokes));
    // At t = 1 this stays on the last rising stroke, with `within` at exactly 1.
    const int index = std::min(static_cast<int>(stroke), strokes - 1);
    const float within = stroke - static_cast<float>(index);
    return index % 2 == 0 ? within : 1 - within;
}
// The flashes grow from nothing to full height.
float InFlash(float t, EaseShape shape) {
    return t * FlashWave(t, shape);
}
// The flashes fall back less and less, settling on the end.
float OutFlash(float t, EaseShape shape) {
    return t + (1 - t) * FlashWave(t, shape);
}
float InOutFlash(float t, EaseShape shape) {
    return t < 0.5f ? InFlash(2 * t, shape) / 2 : (1 + OutFlash(2 * t - 1, shape)) / 2;
}

} // namespace

// Relies on the numbers running without gaps from Unset to InOutFlash; an ease added after
// InOutFlash is refused until this bound moves.
bool IsKnownEase(Ease ease) {
    const int number = static_cast<int>(ease);
    return number >= static_cast<int>(Ease::Unset) && number <= static_cast<int>(Ease::InOutFlash);
}

EaseShape DefaultShape() {
    return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
}

float EaseValue(Ease ease, float t, EaseShape shape) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(pi * t)) / 2;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InOutExpo:
        return InOutExpo(t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return OutCirc(t);
    case Ease::InOutCirc:
        return InOutCirc(t);
    case Ease::InElastic:
        return InElastic(t, shape);
    case Ease::OutElastic:
        return OutElastic(t, shape);
    case Ease::InOutElastic:
        return InOutElastic(t, shape);
    case Ease::InBack:
        return InBack(t, Or(shape.overshootOrAmplitude, backOvershoot));
    case Ease::OutBack:
        return OutBack(t, Or(shape.overshootOrAmplitude, backOvershoot));
    case Ease::InOutBack:
        return InOutBack(t, Or(shape.overshootOrAmplitude, backOvershoot));
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutBounce(t);
    case Ease::Flash:
        return FlashWave(t, shape);
    case Ease::InFlash:
        return InFlash(t, shape);
    case Ease::OutFlash:
        return OutFlash(t, shape);
    case Ease::InOutFlash:
        return InOutFlash(t, shape);
    // Both leave the switch, as does a number that names no ease, and end in the quadratic out
    // curve below.
    case Ease::Unset:
    case Ease::OutQuad:
        break;
    }
    return OutPower(t, 2);
}

} // namespace tween
