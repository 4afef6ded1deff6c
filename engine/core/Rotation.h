#pragma once

#include "engine/core/Types.h"

namespace engine {

enum class Space { World, Self };

// Rotations the way the game's maths expects them: Euler angles in degrees applied z, then x, then
// y; +z forward, +y up, +x right; angles read back in [0, 360).
struct Rotation {
    static Quaternion identity() { return Quaternion(1, 0, 0, 0); }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Vector3 EulerAngles(const Quaternion& rotation);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Looks along `forward` with `up` as near the top as it can be; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Quaternion Inverse(const Quaternion& rotation);
    static Quaternion Normalize(const Quaternion& rotation);
};

} // namespace engine
