#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/DataNode.h"
#include "engine/core/DataWriter.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Types.h"

namespace engine {

class Object;

// What a field reader needs of the file being read.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Reports a problem with the field being read; the message gets the file, object and field.
    virtual void Error(std::string_view message) = 0;
    // Calls `assign` with the object or component that a {"ref": ...} node names, once every object
    // of the file exists; unresolved references are reported and leave the field empty.
    virtual void ResolveReference(const DataNode& node, std::function<void(Object*)> assign) = 0;
    virtual std::shared_ptr<Asset> LoadAsset(const std::type_info& type, const std::string& path) = 0;
    virtual void EnterField(std::string_view name) = 0;
    virtual void LeaveField() = 0;
    // Data from outside the game (a server's reply) may carry keys that no field takes.
    virtual bool ignoresUnknownFields() const { return false; }
};

// What copying a field needs when a hierarchy is cloned: references into the original hierarchy
// become references into the copy.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    virtual Object* Remap(Object* original) const = 0;
};

namespace detail {
// The object of the wanted kind that a reference names: the game object of a component, a component
// of a game object, or the object itself. `wanted` null means a game object.
Object* ReferenceFor(Object* target, const TypeInfo* wanted);
bool ReadNumber(const DataNode& node, double& out, FieldReadContext& context);
} // namespace detail

template <class T, class = void> struct FieldCodec;

template <class T> class RecordBuilder;

template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& builder) {
    T::Describe(builder);
};

// A field whose value can be written back as data (plain values, lists of them, described records).
template <class T>
concept WritableField = requires(const T& field, DataWriter& out) {
    FieldCodec<T>::Write(field, out);
};

template <> struct FieldCodec<bool> {
    static void Read(bool& field, const DataNode& node, FieldReadContext& context) {
        if (node.isBool()) {
            field = node.asBool();
        } else if (node.isInteger()) {
            field = node.asInteger() != 0;
        } else {
            context.Error("expected a bool, got " + node.dump());
        }
    }
    static void Copy(bool& to, const bool& from, const CloneContext&) { to = from; }
    static void Write(const bool& field, DataWriter& out) { out.SetBool(field); }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& field, const DataNode& node, FieldReadContext& context) {
        double number = 0;
        if (!detail::ReadNumber(node, number, context)) {
            return;
        }
        if constexpr (std::is_integral_v<T>) {
            if (node.isNumber() && !node.isInteger()) {
                context.Error("expected a whole number, got " + node.dump());
                return;
            }
        }
        // Past the type's range the conversion would be undefined; 2^63 is beyond the last int64.
        constexpr double kEnd = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
        if (!(number >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              (std::is_integral_v<T> ? number < kEnd : number <= std::numeric_limits<T>::max()))) {
            context.Error("the number " + node.dump() + " is out of range for this field");
            return;
        }
        field = static_cast<T>(number);
    }
    static void Copy(T& to, const T& from, const CloneContext&) { to = from; }
    static void Write(const T& field, DataWriter& out) {
        if constexpr (std::is_integral_v<T>) {
            out.SetInteger(static_cast<long long>(field));
        } else {
            out.SetNumber(static_cast<double>(field));
        }
    }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& field, const DataNode& node, FieldReadContext& context) {
        if (node.isInteger()) {
            field = static_cast<E>(node.asInteger());
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (node.isString()) {
                if (auto value = EnumParse<E>(node.asString())) {
                    field = *value;
                    return;
                }
            }
        }
        context.Error("expected an enumeration value, got " + node.dump());
    }
    static void Copy(E& to, const E& from, const CloneContext&) { to = from; }
    static void Write(const E& field, DataWriter& out) { out.SetInteger(static_cast<long long>(field)); }
};

template <> struct FieldCodec<std::string> {
    static void Read(std::string& field, const DataNode& node, FieldReadContext& context) {
        if (node.isString()) {
            field = node.asString();
        } else if (node.isNull()) {
            field.clear();
        } else {
            context.Error("expected a string, got " + node.dump());
        }
    }
    static void Copy(std::string& to, const std::string& from, const CloneContext&) { to = from; }
    static void Write(const std::string& field, DataWriter& out) { out.SetString(field); }
};

namespace detail {
// Reads an array of `count` numbers into `out`.
bool ReadFloats(const DataNode& node, float* out, std::size_t count, FieldReadContext& context);
} // namespace detail

template <class V> struct FloatTupleCodec {
    static void Read(V& field, const DataNode& node, FieldReadContext& context) {
        float values[sizeof(V) / sizeof(float)];
        if (detail::ReadFloats(node, values, sizeof(V) / sizeof(float), context)) {
            std::memcpy(static_cast<void*>(&field), values, sizeof(V));
        }
    }
    static void Copy(V& to, const V& from, const CloneContext&) { to = from; }
};

template <> struct FieldCodec<Vector2> : FloatTupleCodec<Vector2> {};
template <> struct FieldCodec<Vector3> : FloatTupleCodec<Vector3> {};
template <> struct FieldCodec<Vector4> : FloatTupleCodec<Vector4> {};
template <> struct FieldCodec<Rect> : FloatTupleCodec<Rect> {};

// A colour is [r, g, b] or [r, g, b, a] in 0..1.
template <> struct FieldCodec<Color> {
    static void Read(Color& field, const DataNode& node, FieldReadContext& context);
    static void Copy(Color& to, const Color& from, const CloneContext&) { to = from; }
};

// A rotation is Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w].
template <> struct FieldCodec<Quaternion> {
    static void Read(Quaternion& field, const DataNode& node, FieldReadContext& context);
    static void Copy(Quaternion& to, const Quaternion& from, const CloneContext&) { to = from; }
};

template <> struct FieldCodec<Vector2Int> {
    static void Read(Vector2Int& field, const DataNode& node, FieldReadContext& context) {
        float values[2];
        if (detail::ReadFloats(node, values, 2, context)) {
            field = {static_cast<int>(values[0]), static_cast<int>(values[1])};
        }
    }
    static void Copy(Vector2Int& to, const Vector2Int& from, const CloneContext&) { to = from; }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& field, const DataNode& node, FieldReadContext& context) {
        if (node.isNull()) {
            field.clear();
            return;
        }
        if (!node.isArray()) {
            context.Error("expected a list, got " + node.dump());
            return;
        }
        field.clear();
        field.resize(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            context.EnterField("[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(field[i], node[i], context);
            context.LeaveField();
        }
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, const CloneContext& context) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            FieldCodec<T>::Copy(to[i], from[i], context);
        }
    }
    static void Write(const std::vector<T>& field, DataWriter& out) requires WritableField<T> {
        out.SetArray();
        for (const T& element : field) {
            DataWriter each = out.Append();
            FieldCodec<T>::Write(element, each);
        }
    }
};

// A list of at most N values; elements the list does not reach are reset.
template <class T, std::size_t N> struct FieldCodec<std::array<T, N>> {
    static void Read(std::array<T, N>& field, const DataNode& node, FieldReadContext& context) {
        if (!node.isArray() || node.size() > N) {
            context.Error("expected a list of at most " + std::to_string(N) + " values, got " + node.dump());
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            field[i] = T{};
            if (i < node.size()) {
                context.EnterField("[" + std::to_string(i) + "]");
                FieldCodec<T>::Read(field[i], node[i], context);
                context.LeaveField();
            }
        }
    }
    static void Copy(std::array<T, N>& to, const std::array<T, N>& from, const CloneContext& context) {
        for (std::size_t i = 0; i < N; ++i) {
            FieldCodec<T>::Copy(to[i], from[i], context);
        }
    }
};

// A reference to another object or component of the same file: {"ref": ID} or
// {"ref": ID, "component": "Type"}; null leaves it empty.
template <class T> struct FieldCodec<Ref<T>> {
    static const TypeInfo* Wanted() {
        if constexpr (RegisteredType<T>) {
            return &T::StaticType();
        } else {
            return nullptr;
        }
    }
    static void Read(Ref<T>& field, const DataNode& node, FieldReadContext& context) {
        field.reset();
        if (node.isNull()) {
            return;
        }
        context.ResolveReference(node, [&field, &context](Object* target) {
            Object* adapted = detail::ReferenceFor(target, Wanted());
            T* typed = dynamic_cast<T*>(adapted);
            if (typed == nullptr) {
                context.Error(std::string("the reference names no ") + typeid(T).name());
                return;
            }
            field = typed;
        });
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CloneContext& context) {
        to = dynamic_cast<T*>(context.Remap(from.get()));
    }
};

// A loaded asset: {"asset": "path under the resources folder"}; null leaves it empty.
template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(std::shared_ptr<T>& field, const DataNode& node, FieldReadContext& context) {
        field.reset();
        if (node.isNull()) {
            return;
        }
        DataNode path = node.member("asset");
        if (!path.valid() || !path.isString()) {
            context.Error("expected {\"asset\": path}, got " + node.dump());
            return;
        }
        field = std::dynamic_pointer_cast<T>(context.LoadAsset(typeid(T), path.asString()));
    }
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, const CloneContext&) { to = from; }
};

} // namespace engine
