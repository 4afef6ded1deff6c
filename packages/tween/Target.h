#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tween {

// What a tween works on, as a key for the operations by target. An engine object is held as a
// handle, so that a tween notices when it is destroyed; anything else is a plain pointer key that
// is never read through.
class Target {
public:
    Target() = default;
    Target(std::nullptr_t) {}
    template <class T>
    Target(const engine::Ref<T>& object) : index_(object.handleIndex()), generation_(object.handleGeneration()) {}
    template <class T> Target(T* pointer) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<T>>) {
            *this = Target(engine::Ref<engine::Object>(const_cast<std::remove_cv_t<T>*>(pointer)));
        } else {
            pointer_ = pointer;
        }
    }
    // A text is an identity, not a target: use the operations by identity for it.
    Target(const char*) = delete;

    bool empty() const { return !isObject() && pointer_ == nullptr; }
    // Handles never have generation 0, so a generation marks an object.
    bool isObject() const { return generation_ != 0; }
    // False once an engine object target is destroyed; plain keys are always alive.
    bool alive() const { return !isObject() || object() != nullptr; }
    // The engine object, or null for a plain key and for a destroyed object.
    engine::Object* object() const { return isObject() ? engine::HandleTable::Resolve(index_, generation_) : nullptr; }

    bool operator==(const Target&) const = default;

private:
    const void* pointer_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace tween
