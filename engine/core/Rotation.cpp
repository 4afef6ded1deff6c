/*
 * Builds rotations from degrees, axes and directions, and reads, compares and blends them without
 * keeping any state. A zero axis, a zero direction or a zero quaternion given to Normalize yields
 * the identity instead of a division by zero. RotateTowards takes its step size from Angle, and
 * LookRotation turns to FromToRotation when its up vector can't fix the roll.
 */
#include "engine/core/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {
constexpr float kDegrees = 57.29577951308232f;
constexpr float kRadians = 0.017453292519943295f;

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5. A tiny negative such as -1e-9
// rounds to exactly 360 when 360 is added, hence the last test.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Quaternion Rotation::Euler(float x, float y, float z) {
    // A turn of nought is the identity, which changes no product: most turns are about one axis.
    Quaternion turn = y != 0 ? AngleAxis(y, {0, 1, 0}) : identity();
    if (x != 0) {
        turn = turn * AngleAxis(x, {1, 0, 0});
    }
    if (z != 0) {
        turn = turn * AngleAxis(z, {0, 0, 1});
    }
    return turn;
}

Vector3 Rotation::EulerAngles(const Quaternion& rotation) {
    glm::mat3 m = glm::mat3_cast(Normalize(rotation));
    // m[column][row]; the matrix is Ry * Rx * Rz.
    float m12 = m[2][1];
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y = 0;
    float z = 0;
    // m12 is minus the sine of x. With x near 90 degrees either way, y and z turn about the same
    // axis, so z stays 0 and y takes the whole turn.
    if (std::fabs(m12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x * kDegrees), WrapDegrees(y * kDegrees), WrapDegrees(z * kDegrees)};
}

Quaternion Rotation::AngleAxis(float degrees, Vector3 axis) {
    float length = glm::length(axis);
    if (length < 1e-12f) {
        return identity();
    }
    return glm::angleAxis(degrees * kRadians, axis / length);
}

Quaternion Rotation::LookRotation(Vector3 forward, Vector3 up) {
    float length = glm::length(forward);
    if (length < 1e-12f) {
        return identity();
    }
    Vector3 f = forward / length;
    Vector3 r = glm::cross(up, f);
    // With up along forward the cross product vanishes, so the shortest turn from +z serves
    // instead.
    if (glm::length(r) < 1e-6f) {
        return FromToRotation({0, 0, 1}, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    return Normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Rotation::FromToRotation(Vector3 from, Vector3 to) {
    if (glm::length(from) < 1e-12f || glm::length(to) < 1e-12f) {
        return identity();
    }
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

float Rotation::Angle(const Quaternion& a, const Quaternion& b) {
    float dot = std::min(std::fabs(glm::dot(Normalize(a), Normalize(b))), 1.0f);
    // q and -q are the same turn, hence the absolute value above. Differences under about 0.16
    // degrees read as exactly 0, which RotateTowards tests before it divides.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kDegrees;
}

Quaternion Rotation::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return Normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Quaternion Rotation::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Flipping the sign of b keeps its turn but blends along the shorter way.
    Quaternion target = glm::dot(a, b) < 0 ? -b : b;
    return Normalize(a * (1.0f - t) + target * t);
}

Quaternion Rotation::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return Normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Quaternion Rotation::Inverse(const Quaternion& rotation) {
    return glm::inverse(rotation);
}

Quaternion Rotation::Normalize(const Quaternion& rotation) {
    float length = glm::length(rotation);
    return length < 1e-12f ? identity() : rotation / length;
}

} // namespace engine
