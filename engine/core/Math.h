#pragma once

#include <limits>

namespace engine {

// Scalar maths in the game's conventions: angles in degrees, clamped interpolation unless the name
// says otherwise, halves rounded to even, and conversions to int that never overflow.
struct Math {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` lies between a and b, in 0..1; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t);
    // The shortest signed difference from `current` to `target`, in [-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    // Goes from 0 up to length and back down again as t grows.
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);

    // A critically damped spring towards `target`; `velocity` carries the state between calls.
    // A step of no time changes nothing.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Steps by the frame's game time.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = Infinity);

    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2, -0.5 gives -0.
    static float Round(float value);
    static int RoundToInt(float value);
    static float Floor(float value);
    static int FloorToInt(float value);
    static float Ceil(float value);
    static int CeilToInt(float value);
    // Drops the fraction. Values beyond the range of int give its nearest end; NaN gives 0.
    static int Truncate(float value);
    static int Truncate(double value);

    // The power of two nearest to `value`, the larger one on a tie; 0 for values below 1, and the
    // largest power of two an int holds for values beyond it.
    static int ClosestPowerOfTwo(int value);
    // True for 1, 2, 4, ...; false for zero and negative values.
    static bool IsPowerOfTwo(int value);
    // The smallest power of two at or above `value`; 0 for values below 1 and for values above the
    // largest power of two an int holds.
    static int NextPowerOfTwo(int value);
};

} // namespace engine
