#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
} // namespace detail

// The one argument an operation called by name can take: none, a bool, an int, a float, a string,
// a vector, a colour, an object handle, or any other value carried as it is.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Vector4, Color,
                                 Ref<Object>, std::any>;

    Value() = default;
    Value(bool v) : storage_(v) {}
    Value(int v) : storage_(v) {}
    Value(float v) : storage_(v) {}
    Value(double v) : storage_(static_cast<float>(v)) {}
    Value(const char* v) : storage_(std::string(v)) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(Vector2 v) : storage_(v) {}
    Value(Vector3 v) : storage_(v) {}
    Value(Vector4 v) : storage_(v) {}
    Value(Color v) : storage_(v) {}
    Value(Object* v) : storage_(Ref<Object>(v)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(const Ref<T>& v) : storage_(Ref<Object>(v)) {}

    // Carries any other value; read it back with As<T>() of the same type.
    template <class T> static Value Of(T value) {
        Value result;
        result.storage_ = std::any(std::move(value));
        return result;
    }

    bool empty() const { return std::holds_alternative<std::monostate>(storage_); }
    const Storage& storage() const { return storage_; }
    // A readable form for logs.
    std::string ToString() const;

    // The value as T. Numbers convert between int and float; a missing or other value fails.
    template <class T> bool TryGet(T& out) const;
    template <class T> T As() const {
        T out{};
        TryGet(out);
        return out;
    }

private:
    Storage storage_;
};

template <class T> bool Value::TryGet(T& out) const {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, Value>) {
        out = *this;
        return true;
    } else if constexpr (std::is_same_v<Plain, int> || std::is_same_v<Plain, float> || std::is_same_v<Plain, double>) {
        if (auto* i = std::get_if<int>(&storage_)) {
            out = static_cast<Plain>(*i);
            return true;
        }
        if (auto* f = std::get_if<float>(&storage_)) {
            out = static_cast<Plain>(*f);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, std::string> ||
                         std::is_same_v<Plain, Vector2> || std::is_same_v<Plain, Vector3> ||
                         std::is_same_v<Plain, Vector4> || std::is_same_v<Plain, Color>) {
        if (auto* v = std::get_if<Plain>(&storage_)) {
            out = *v;
            return true;
        }
        return false;
    } else if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<Object, std::remove_pointer_t<Plain>>) {
        if (auto* ref = std::get_if<Ref<Object>>(&storage_)) {
            out = dynamic_cast<Plain>(ref->get());
            return out != nullptr || ref->get() == nullptr;
        }
        return std::holds_alternative<std::monostate>(storage_) ? (out = nullptr, true) : false;
    } else if constexpr (detail::IsRef<Plain>::value) {
        typename Plain::element_type* pointer = nullptr;
        bool ok = TryGet(pointer);
        out = pointer;
        return ok;
    } else {
        if (auto* any = std::get_if<std::any>(&storage_)) {
            if (auto* v = std::any_cast<Plain>(any)) {
                out = *v;
                return true;
            }
        }
        return false;
    }
}

} // namespace engine
