/*
 * Moves tweened values between engine objects and the four-float Values that playback calculates
 * with. Read fetches the start, Change works out the way from there to the end, and Write puts a
 * calculated value back. Read and Write try the transform kind first and otherwise visit the
 * variant for the kind it holds. For added rotations and scale paths Read must come before Write,
 * since it stores the base that Write builds on.
 */
#include "packages/tween/detail/Access.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Rotation.h"

namespace tween::detail {

namespace {

// Gathers the call operators of several lambdas into one overload set, so that std::visit picks
// the lambda by the type held. A kind added to OtherAccess needs a lambda in each visit below.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// clang 14 deduces no class template arguments from an aggregate's members.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

engine::Vector3 Xyz(const Values& values) {
    return {values.x, values.y, values.z};
}

// Gives each segment an equal share of the progress, whatever its length, and interpolates within
// it. Five points make 4 segments, so a progress of 0.625 gives 2.5 along, halfway from point 2 to
// point 3. The path must have at least two points, or the unsigned segment arithmetic would wrap
// round.
engine::Vector3 PathPoint(const ScalePathAccess& path, float progress) {
    const std::size_t segments = path.points.size() - 1;
    const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
    // At progress 1 the whole part equals the segment count; the cap keeps index + 1 on the last
    // point, and within becomes 1.
    const std::size_t index = std::min(static_cast<std::size_t>(along), segments - 1);
    const float within = along - static_cast<float>(index);
    return path.points[index] + (path.points[index + 1] - path.points[index]) * within;
}

engine::Vector3 Get(const engine::Transform& transform, TransformAccess::Property property) {
    switch (property) {
    case TransformAccess::Property::Position:
        return transform.position();
    case TransformAccess::Property::LocalScale:
        return transform.localScale();
    case TransformAccess::Property::LocalPosition:
        break;
    }
    return transform.localPosition();
}

void Set(engine::Transform& transform, TransformAccess::Property property, engine::Vector3 value) {
    switch (property) {
    case TransformAccess::Property::Position:
        transform.setPosition(value);
        return;
    case TransformAccess::Property::LocalScale:
        transform.setLocalScale(value);
        return;
    case TransformAccess::Property::LocalPosition:
        break;
    }
    transform.setLocalPosition(value);
}

Values ReadTransform(const TransformAccess& access) {
    const engine::Vector3 value = Get(*access.transform, access.property);
    return access.axis < 0 ? ToValues(value) : ToValues(value[access.axis]);
}

Values ReadRotation(RotationAccess& rotation) {
    engine::Transform& transform = *rotation.transform;
    if (rotation.mode == RotateMode::WorldAxisAdd || rotation.mode == RotateMode::LocalAxisAdd) {
        // The added angles start from zero, so the change equals the end angles, and the rotation
        // found now is what later writes turn from.
        rotation.base = transform.rotation();
        return Values(0);
    }
    return ToValues(rotation.local ? transform.localEulerAngles() : transform.eulerAngles());
}

// The adding modes start from the stored base, not the current rotation, so steps do not pile up:
// writing 30 degrees and then 60 leaves the object 60 from its base, not 90. The side the turn
// stands on picks its axes: on the left the world's, on the right the object's own.
void WriteRotation(const RotationAccess& rotation, const Values& values) {
    engine::Transform& transform = *rotation.transform;
    const engine::Quaternion turn = engine::Rotation::Euler(Xyz(values));
    switch (rotation.mode) {
    case RotateMode::WorldAxisAdd:
        transform.setRotation(turn * rotation.base);
        return;
    case RotateMode::LocalAxisAdd:
        transform.setRotation(rotation.base * turn);
        return;
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        break;
    }
    if (rotation.local) {
        transform.setLocalRotation(turn);
    } else {
        transform.setRotation(turn);
    }
}

} // namespace

Values ToValues(float value) {
    return {value, 0, 0, 0};
}
Values ToValues(engine::Vector2 value) {
    return {value.x, value.y, 0, 0};
}
Values ToValues(engine::Vector3 value) {
    return {value.x, value.y, value.z, 0};
}
Values ToValues(engine::Color value) {
    return {value.r, value.g, value.b, value.a};
}

void WriteTransform(engine::Transform& transform, TransformAccess::Property property, int axis, engine::Vector3 value) {
    if (axis < 0) {
        Set(transform, property, value);
        return;
    }
    // A single value arrives in x whichever axis it is for. The other two are read back and kept:
    // axis 1 with 5 turns (1, 2, 3) into (1, 5, 3).
    engine::Vector3 now = Get(transform, property);
    now[axis] = value.x;
    Set(transform, property, now);
}

bool HasValue(const TransformAccess& transform, const OtherAccess& other) {
    return transform.present() || !std::holds_alternative<std::monostate>(other);
}

Values Read(const TransformAccess& transform, OtherAccess& other) {
    if (transform.present()) {
        return ReadTransform(transform);
    }
    return std::visit(Overloaded{
                          [](std::monostate) { return Values(0); },
                          [](FloatAccess& a) { return ToValues(a.get()); },
                          [](Vector2Access& a) { return ToValues(a.get()); },
                          [](Vector3Access& a) { return ToValues(a.get()); },
                          [](ColorAccess& a) { return ToValues(a.get()); },
                          [](RotationAccess& a) { return ReadRotation(a); },
                          [](ScalePathAccess& a) {
                              a.base = a.transform->localScale();
                              return Values(0);
                          },
                      },
                      other);
}

void Write(const TransformAccess& transform, const OtherAccess& other, const Values& v) {
    if (transform.present()) {
        WriteTransform(*transform.transform, transform.property, transform.axis, Xyz(v));
        return;
    }
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&v](const FloatAccess& a) { a.set(v.x); },
                   [&v](const Vector2Access& a) {
                       a.set({v.x, v.y});
                   },
                   [&v](const Vector3Access& a) {
                       a.set({v.x, v.y, v.z});
                   },
                   [&v](const ColorAccess& a) {
                       a.set({v.x, v.y, v.z, v.w});
                   },
                   [&v](const RotationAccess& a) { WriteRotation(a, v); },
                   [&v](const ScalePathAccess& a) { a.transform->setLocalScale(a.base + PathPoint(a, v.x)); },
               },
               other);
}

ValueKind KindOf(const TransformAccess& transform, const OtherAccess& other) {
    if (transform.present()) {
        return transform.axis < 0 ? ValueKind::Vector3 : ValueKind::Float;
    }
    return std::visit(Overloaded{
                          [](std::monostate) { return ValueKind::None; },
                          [](const FloatAccess&) { return ValueKind::Float; },
                          [](const Vector2Access&) { return ValueKind::Vector2; },
                          [](const Vector3Access&) { return ValueKind::Vector3; },
                          [](const ColorAccess&) { return ValueKind::Color; },
                          [](const RotationAccess&) { return ValueKind::Vector3; },
                          [](const ScalePathAccess&) { return ValueKind::Path; },
                      },
                      other);
}

Values Change(const OtherAccess& other, const Values& start, const Values& end) {
    const auto* rotation = std::get_if<RotationAccess>(&other);
    // From 350 to 10 degrees a Fast rotation changes by 20, where the plain difference is -340.
    // FastBeyond360 keeps that plain difference, so 0 to 720 makes two full turns.
    if (rotation == nullptr || rotation->mode != RotateMode::Fast) {
        return end - start;
    }
    return {engine::Math::DeltaAngle(start.x, end.x), engine::Math::DeltaAngle(start.y, end.y),
            engine::Math::DeltaAngle(start.z, end.z), 0};
}

} // namespace tween::detail
