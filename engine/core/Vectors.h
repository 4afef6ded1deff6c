#pragma once

#include "engine/core/Math.h"
#include "engine/core/Types.h"

namespace engine {

// Vector maths in the game's conventions: angles in degrees, clamped interpolation unless the name
// says otherwise, and equality within a small distance.
struct Vectors {
    static Vector3 zero() { return {0, 0, 0}; }
    static Vector3 one() { return {1, 1, 1}; }
    static Vector3 up() { return {0, 1, 0}; }
    static Vector3 down() { return {0, -1, 0}; }
    static Vector3 left() { return {-1, 0, 0}; }
    static Vector3 right() { return {1, 0, 0}; }
    static Vector3 forward() { return {0, 0, 1}; }
    static Vector3 back() { return {0, 0, -1}; }

    // The unsigned angle between two directions in degrees; 0 when either is a zero vector.
    static float Angle(Vector2 from, Vector2 to);
    static float Angle(Vector3 from, Vector3 to);
    // Positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Signed by axis · (from × to): positive for a clockwise turn seen from the tip of `axis` in the
    // game's left-handed frame.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

    // Moves at most `maxDistanceDelta` along the line to `target`, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static float Distance(Vector2 a, Vector2 b);
    static float Distance(Vector3 a, Vector3 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Zero when `onNormal` is too short to give a direction.
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    static Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }
    // Zero when the length is below 1e-5.
    static Vector2 Normalize(Vector2 vector);
    static Vector3 Normalize(Vector3 vector);
    // Equal when the squared distance is below 1e-10.
    static bool Equal(Vector2 a, Vector2 b);
    static bool Equal(Vector3 a, Vector3 b);

    // The spring of Math::SmoothDamp on the vector as a whole; `maxSpeed` limits its length.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed = Math::Infinity);
};

} // namespace engine
