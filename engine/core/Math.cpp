/*
 * Computes scalar helpers that build on one another: angles wrap through Repeat, interpolation
 * limits its factor with Clamp01, and conversions to int end in Truncate. Nothing is stored
 * between calls. SmoothDamp keeps its state in the caller's velocity, and its shorter overload
 * takes the step from the frame time.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/time/Time.h"

namespace engine {

float Math::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and comes back unchanged.
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

int Math::Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

float Math::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Math::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0;
    }
    return Clamp01((value - a) / (b - a));
}

float Math::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Math::DeltaAngle(float current, float target) {
    // The wrapped difference is never negative, so more than half a turn becomes a turn the other
    // way: 10 to 350 gives 340, then -20.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Math::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Math::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target itself is returned. Otherwise the result may leave 0..360: from 350
    // towards 10 by 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Math::Repeat(float t, float length) {
    // Flooring also wraps negative input upwards: -30 with length 360 gives 330. The clamp catches
    // rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Math::PingPong(float t, float length) {
    // One full cycle is twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Math::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases in and out: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    // Without time passing the step would divide by zero when it lands on the target.
    if (!(deltaTime > 0)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e to the power -x without calling exp; x = 1 gives about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The spring then aims at a nearer target, while goal
    // keeps the real one.
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the step reached or passed the goal, so it stops there instead of
    // swinging back.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0;
    }
    return output;
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

bool Math::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude. The Epsilon term keeps it above zero, without
    // which 0 would not equal 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Math::Round(float value) {
    double whole = std::floor(static_cast<double>(value));
    double fraction = static_cast<double>(value) - whole;
    // An exact half goes up only from an odd floor: 2.5 stays at 2, 3.5 becomes 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    // Restores the sign that -0.5 loses when it rounds up to zero.
    return std::copysign(static_cast<float>(whole), value);
}

int Math::RoundToInt(float value) {
    return Truncate(Round(value));
}
float Math::Floor(float value) {
    return std::floor(value);
}
int Math::FloorToInt(float value) {
    return Truncate(std::floor(value));
}
float Math::Ceil(float value) {
    return std::ceil(value);
}
int Math::CeilToInt(float value) {
    return Truncate(std::ceil(value));
}

int Math::Truncate(float value) {
    return Truncate(static_cast<double>(value));
}

int Math::Truncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return std::numeric_limits<int>::max();
    }
    // Casting an out-of-range value is undefined, hence the checks. This bound lies one lower
    // because -2147483648.5 still truncates to a valid int.
    if (value <= -2147483649.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

int Math::ClosestPowerOfTwo(int value) {
    if (value < 1) {
        return 0;
    }
    // Needs 64 bits, since values above 2^30 double it to 2^31. For 6 the neighbours 4 and 8 tie,
    // and 8 wins.
    std::int64_t above = 1;
    while (above < value) {
        above <<= 1;
    }
    std::int64_t below = above == value ? above : above >> 1;
    std::int64_t closest = value - below < above - value ? below : above;
    return static_cast<int>(std::min<std::int64_t>(closest, 1 << 30));
}

bool Math::IsPowerOfTwo(int value) {
    // Subtracting one and masking clears the lowest set bit: 8 & 7 is 0, but 12 & 11 is 8.
    return value > 0 && (value & (value - 1)) == 0;
}

int Math::NextPowerOfTwo(int value) {
    // Beyond 2^30 the doubling below would overflow int.
    if (value < 1 || value > (1 << 30)) {
        return 0;
    }
    int result = 1;
    while (result < value) {
        result <<= 1;
    }
    return result;
}

} // namespace engine
