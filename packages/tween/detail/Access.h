#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "packages/tween/RotateMode.h"

namespace tween::detail {

// Every tweened value travels as up to four floats.
using Values = engine::Vector4;

struct FloatAccess {
    std::function<float()> get;
    std::function<void(float)> set;
};
struct Vector2Access {
    std::function<engine::Vector2()> get;
    std::function<void(engine::Vector2)> set;
};
struct Vector3Access {
    std::function<engine::Vector3()> get;
    std::function<void(engine::Vector3)> set;
};
struct ColorAccess {
    std::function<engine::Color()> get;
    std::function<void(engine::Color)> set;
};
// A position or the scale of a transform, whole or one axis of it (0 to 2). The transform tweens
// use it in place of functions, which saves a call through them at every step.
struct TransformAccess {
    enum class Property : std::uint8_t { Position, LocalPosition, LocalScale };
    bool present() const { return transform.handleGeneration() != 0; }

    engine::Ref<engine::Transform> transform;
    Property property = Property::LocalPosition;
    int axis = -1;
};
// Euler angles of a transform. The adding modes tween the angles added to the rotation found at the
// start, which they keep.
struct RotationAccess {
    engine::Ref<engine::Transform> transform;
    bool local = false;
    RotateMode mode = RotateMode::Fast;
    engine::Quaternion base{1, 0, 0, 0};
};
// Offsets from the local scale found at the start, along a path of points that begins and ends at
// no offset; the tweened value is the progress along the path.
struct ScalePathAccess {
    engine::Ref<engine::Transform> transform;
    std::vector<engine::Vector3> points;
    engine::Vector3 base{1, 1, 1};
};

using OtherAccess = std::variant<std::monostate, FloatAccess, Vector2Access, Vector3Access, ColorAccess, RotationAccess,
                                 ScalePathAccess>;

// How a tween reads and writes its value; empty for delayed calls and sequences. A record keeps the
// transform kind apart from the others, so that its step reads nothing beyond it.
struct Access {
    Access() = default;
    Access(TransformAccess access) : transform(std::move(access)) {}
    template <class Kind>
    requires std::is_constructible_v<OtherAccess, Kind&&> Access(Kind&& access) : other(std::forward<Kind>(access)) {}

    TransformAccess transform;
    OtherAccess other;
};

// What kind of value a tween plays, for the values given to From.
enum class ValueKind { None, Float, Vector2, Vector3, Color, Path };
// The operations take a tween's access in its two parts: the transform kind, and any other kind.
ValueKind KindOf(const TransformAccess& transform, const OtherAccess& other);

bool HasValue(const TransformAccess& transform, const OtherAccess& other);
// The value now; the rotation and path kinds also take their base from the object here.
Values Read(const TransformAccess& transform, OtherAccess& other);
void Write(const TransformAccess& transform, const OtherAccess& other, const Values& values);
// Writes a transform kind's value, the first of `value` alone for one axis, to the transform it
// names, found live.
void WriteTransform(engine::Transform& transform, TransformAccess::Property property, int axis, engine::Vector3 value);
// The way from start to end; Fast rotations take each angle the shorter way round.
Values Change(const OtherAccess& other, const Values& start, const Values& end);

Values ToValues(float value);
Values ToValues(engine::Vector2 value);
Values ToValues(engine::Vector3 value);
Values ToValues(engine::Color value);

} // namespace tween::detail
