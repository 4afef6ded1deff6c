/*
 * Vector helpers for two and three components: templates in the unnamed namespace hold the shared
 * arithmetic, and the public overloads forward to them. Length checks come before the divisions
 * that need them. Nothing is remembered here between calls, so smoothed motion lives in the
 * caller's velocity, which must be passed back at each step.
 */
#include "engine/core/Vectors.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

namespace {

template <class V> float AngleBetween(V from, V to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float cosine = Math::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Math::Rad2Deg;
}

template <class V> V MoveTowardsPoint(V current, V target, float maxDistanceDelta) {
    V toTarget = target - current;
    float squared = glm::dot(toTarget, toTarget);
    // The zero test also protects the division below. A step that would reach the target lands on
    // it exactly: 3 away with a step of 5 returns the target. A negative step skips this and moves
    // away, so 3 away with -1 ends 4 away.
    if (squared == 0 || (maxDistanceDelta >= 0 && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

template <class V> V ClampLength(V vector, float maxLength) {
    float squared = glm::dot(vector, vector);
    // Comparing squares avoids a root for short vectors, and a zero vector returns here before the
    // division.
    if (squared <= maxLength * maxLength) {
        return vector;
    }
    return vector / std::sqrt(squared) * maxLength;
}

template <class V> V NormalizeOrZero(V vector) {
    float length = std::sqrt(glm::dot(vector, vector));
    return length > 1e-5f ? vector / length : V(0);
}

template <class V> bool Near(V a, V b) {
    V difference = a - b;
    return glm::dot(difference, difference) < 1e-10f;
}

template <class V> V ReflectOff(V direction, V normal) {
    // The normal must have unit length: (1, -1) off (0, 1) gives (1, 1).
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

} // namespace

float Vectors::Angle(Vector2 from, Vector2 to) {
    return AngleBetween(from, to);
}
float Vectors::Angle(Vector3 from, Vector3 to) {
    return AngleBetween(from, to);
}

float Vectors::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the 2D cross product, so (1, 0) to (0, 1) is positive and the reverse
    // negative.
    return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x);
}

float Vectors::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only decides the sign; the angle is not measured in the plane perpendicular to it.
    return Angle(from, to) * Math::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector2 Vectors::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowardsPoint(current, target, maxDistanceDelta);
}
Vector3 Vectors::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return MoveTowardsPoint(current, target, maxDistanceDelta);
}

Vector2 Vectors::ClampMagnitude(Vector2 vector, float maxLength) {
    return ClampLength(vector, maxLength);
}
Vector3 Vectors::ClampMagnitude(Vector3 vector, float maxLength) {
    return ClampLength(vector, maxLength);
}

float Vectors::Distance(Vector2 a, Vector2 b) {
    return glm::length(a - b);
}
float Vectors::Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}

Vector3 Vectors::Project(Vector3 vector, Vector3 onNormal) {
    float squared = glm::dot(onNormal, onNormal);
    if (squared < Math::Epsilon) {
        return zero();
    }
    // Dividing by the squared length lets the normal have another length than 1: (3, 4, 0) onto
    // (2, 0, 0) gives 6 / 4 = 1.5 times the normal, or (3, 0, 0).
    return onNormal * (glm::dot(vector, onNormal) / squared);
}

Vector3 Vectors::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector2 Vectors::Reflect(Vector2 direction, Vector2 normal) {
    return ReflectOff(direction, normal);
}
Vector3 Vectors::Reflect(Vector3 direction, Vector3 normal) {
    return ReflectOff(direction, normal);
}

Vector2 Vectors::Normalize(Vector2 vector) {
    return NormalizeOrZero(vector);
}
Vector3 Vectors::Normalize(Vector3 vector) {
    return NormalizeOrZero(vector);
}

bool Vectors::Equal(Vector2 a, Vector2 b) {
    return Near(a, b);
}
bool Vectors::Equal(Vector3 a, Vector3 b) {
    return Near(a, b);
}

Vector3 Vectors::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Without time passing the step would divide by zero when it lands on the target.
    if (!(deltaTime > 0)) {
        return current;
    }
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 goal = target;
    // Capping the gap limits the chase speed; the target is then moved to match, which is why the
    // real one was saved in goal.
    Vector3 change = ClampLength(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means the step went past the goal, so it stops there with no velocity
    // left to swing back.
    if (glm::dot(goal - current, output - goal) > 0) {
        output = goal;
        velocity = zero();
    }
    return output;
}

Vector3 Vectors::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

} // namespace engine
