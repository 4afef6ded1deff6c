/*
 * Builds tweens that change a transform's position, rotation or scale. The public functions pick a
 * property, an axis and an end value; PropertyTween and RotationTween then check the transform,
 * wrap it in an access object and hand that to detail::MakeTween. The transform goes in twice,
 * inside the access and as the tween's target, so that its destruction can be noticed. Nothing is
 * kept here between calls.
 */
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

// A negative axis tweens the whole vector, while 0, 1 or 2 picks x, y or z. For a single axis the
// end is read from to.x whichever axis was picked, so callers must put their number there: MoveY
// to 5 passes Vector3(5) with axis 1, and the end becomes the single value 5.
Tween PropertyTween(Transform* transform, detail::TransformAccess::Property property, int axis, Vector3 to,
                    float duration) {
    if (!Present(transform)) {
        return Tween();
    }
    Ref<Transform> ref(transform);
    const detail::Values end = axis < 0 ? detail::ToValues(to) : detail::ToValues(to.x);
    return detail::MakeTween(detail::TransformAccess{ref, property, axis}, end, duration, ref);
}

constexpr auto position = detail::TransformAccess::Property::Position;
constexpr auto localPosition = detail::TransformAccess::Property::LocalPosition;
constexpr auto localScale = detail::TransformAccess::Property::LocalScale;

Tween RotationTween(Transform* transform, bool local, Vector3 eulerAngles, float duration, RotateMode mode) {
    if (!Present(transform)) {
        return Tween();
    }
    Ref<Transform> ref(transform);
    // The mode travels with the access and the angles are passed on as given, so how they are
    // interpreted is not settled here.
    detail::RotationAccess access{ref, local, mode};
    return detail::MakeTween(std::move(access), detail::ToValues(eulerAngles), duration, ref);
}

} // namespace

Tween Move(Transform* transform, Vector3 to, float duration) {
    return PropertyTween(transform, position, -1, to, duration);
}
Tween MoveX(Transform* transform, float to, float duration) {
    return PropertyTween(transform, position, 0, Vector3(to), duration);
}
Tween MoveY(Transform* transform, float to, float duration) {
    return PropertyTween(transform, position, 1, Vector3(to), duration);
}
Tween MoveZ(Transform* transform, float to, float duration) {
    return PropertyTween(transform, position, 2, Vector3(to), duration);
}

Tween MoveLocal(Transform* transform, Vector3 to, float duration) {
    return PropertyTween(transform, localPosition, -1, to, duration);
}
Tween MoveLocalX(Transform* transform, float to, float duration) {
    return PropertyTween(transform, localPosition, 0, Vector3(to), duration);
}
Tween MoveLocalY(Transform* transform, float to, float duration) {
    return PropertyTween(transform, localPosition, 1, Vector3(to), duration);
}
Tween MoveLocalZ(Transform* transform, float to, float duration) {
    return PropertyTween(transform, localPosition, 2, Vector3(to), duration);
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
    // Measured once, at this call: if the transform moves before or during the tween, the end
    // angles stay those worked out here.
    const Vector3 direction = worldPoint - transform->position();
    // A zero direction points nowhere and gives no look rotation, so the current angles become the
    // end value.
    const Vector3 angles = direction == Vector3(0)
                               ? transform->eulerAngles()
                               : engine::Rotation::EulerAngles(engine::Rotation::LookRotation(direction, up));
    return RotationTween(transform, false, angles, duration, RotateMode::Fast);
}

Tween Scale(Transform* transform, Vector3 to, float duration) {
    return PropertyTween(transform, localScale, -1, to, duration);
}
Tween Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3(to), duration);
}

} // namespace tween
