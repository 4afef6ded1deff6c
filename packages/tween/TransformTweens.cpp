#include "packages/tween/TransformTweens.h"

#include "engine/core/Rotation.h"
#include "engine/log/Debug.h"
#include "packages/tween/detail/Make.h"

namespace tween {

namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector3;

bool Present(const Transform* transform) {
    if (transform == nullptr) {
        engine::Debug::LogError("A transform tween was given no transform; none was made");
        return false;
    }
    return true;
}

// The accessors are template arguments, so that the functions hold only the handle and need no
// memory of their own.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween Vector3Tween(Transform* transform, Vector3 to, float duration) {
    if (!Present(transform)) {
        return Tween();
    }
    Ref<Transform> ref(transform);
    detail::Vector3Access access{[ref] { return (ref.get()->*Get)(); },
                                 [ref](Vector3 value) { (ref.get()->*Set)(value); }};
    return detail::MakeTween(std::move(access), detail::ToValues(to), duration, ref);
}

// One axis of a position; the other two stay as they are at each step.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3), int Axis>
Tween AxisTween(Transform* transform, float to, float duration) {
    if (!Present(transform)) {
        return Tween();
    }
    Ref<Transform> ref(transform);
    detail::FloatAccess access{[ref] { return (ref.get()->*Get)()[Axis]; },
                               [ref](float value) {
                                   Vector3 position = (ref.get()->*Get)();
                                   position[Axis] = value;
                                   (ref.get()->*Set)(position);
                               }};
    return detail::MakeTween(std::move(access), detail::ToValues(to), duration, ref);
}

Tween RotationTween(Transform* transform, bool local, Vector3 eulerAngles, float duration, RotateMode mode) {
    if (!Present(transform)) {
        return Tween();
    }
    Ref<Transform> ref(transform);
    detail::RotationAccess access{ref, local, mode};
    return detail::MakeTween(std::move(access), detail::ToValues(eulerAngles), duration, ref);
}

} // namespace

Tween Move(Transform* transform, Vector3 to, float duration) {
    return Vector3Tween<&Transform::position, &Transform::setPosition>(transform, to, duration);
}
Tween MoveX(Transform* transform, float to, float duration) {
    return AxisTween<&Transform::position, &Transform::setPosition, 0>(transform, to, duration);
}
Tween MoveY(Transform* transform, float to, float duration) {
    return AxisTween<&Transform::position, &Transform::setPosition, 1>(transform, to, duration);
}
Tween MoveZ(Transform* transform, float to, float duration) {
    return AxisTween<&Transform::position, &Transform::setPosition, 2>(transform, to, duration);
}

Tween MoveLocal(Transform* transform, Vector3 to, float duration) {
    return Vector3Tween<&Transform::localPosition, &Transform::setLocalPosition>(transform, to, duration);
}
Tween MoveLocalX(Transform* transform, float to, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::setLocalPosition, 0>(transform, to, duration);
}
Tween MoveLocalY(Transform* transform, float to, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::setLocalPosition, 1>(transform, to, duration);
}
Tween MoveLocalZ(Transform* transform, float to, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::setLocalPosition, 2>(transform, to, duration);
}

Tween Rotate(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode) {
    return RotationTween(transform, false, eulerAngles, duration, mode);
}
Tween RotateLocal(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode) {
    return RotationTween(transform, true, eulerAngles, duration, mode);
}

Tween LookAt(Transform* transform, Vector3 worldPoint, float duration, Vector3 up) {
    if (!Present(transform)) {
        return Tween();
    }
    const Vector3 direction = worldPoint - transform->position();
    const Vector3 angles = direction == Vector3(0)
                               ? transform->eulerAngles()
                               : engine::Rotation::EulerAngles(engine::Rotation::LookRotation(direction, up));
    return RotationTween(transform, false, angles, duration, RotateMode::Fast);
}

Tween Scale(Transform* transform, Vector3 to, float duration) {
    return Vector3Tween<&Transform::localScale, &Transform::setLocalScale>(transform, to, duration);
}
Tween Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3(to), duration);
}

} // namespace tween
