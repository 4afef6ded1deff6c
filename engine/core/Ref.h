#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

// Thrown when code reaches through a handle whose object is gone. The engine catches it around
// every call it makes into game code and logs it, as it does any other exception.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table behind every handle: a slot per live object and a generation per slot, so that a
// handle to a destroyed object never reaches the object that reuses its slot.
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

class HandleTable {
public:
    using Slot = HandleSlot;

    static std::uint32_t Acquire(Object* object);
    static void Release(std::uint32_t index);
    static Object* Resolve(std::uint32_t index, std::uint32_t generation) {
        if (index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
    static std::uint32_t Generation(std::uint32_t index) { return slots_[index].generation; }
    // Goes up whenever a handle stops resolving, and is never 0. While it stays the same, an object
    // found through a handle is still alive, so a pass over many handles can keep the objects it found.
    static std::uint32_t releases() { return releases_; }

private:
    // Slot 0 is never used, so that a zeroed handle is always empty. No object exists before main
    // starts, so the table is always built before it is used.
    static inline std::vector<Slot> slots_ = std::vector<Slot>(1);
    static inline std::vector<std::uint32_t> free_;
    static inline std::uint32_t releases_ = 1;
};

namespace detail {
std::uint32_t HandleIndexOf(const Object* object);
[[noreturn]] void ThrowMissingReference(const char* typeName);
} // namespace detail

// A weak handle to an engine object. It reads as empty once the object is destroyed.
template <class T> class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(U* object) { Assign(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : index_(other.handleIndex()), generation_(other.handleGeneration()) {}

    T* get() const {
        if (generation_ == 0) {
            return nullptr;
        }
        return static_cast<T*>(HandleTable::Resolve(index_, generation_));
    }
    T* operator->() const {
        T* object = get();
        if (object == nullptr) {
            detail::ThrowMissingReference(typeid(T).name());
        }
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() { index_ = generation_ = 0; }

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }
    // Two handles are the same when they name the same object, alive or not.
    bool SameAs(const Ref& other) const { return index_ == other.index_ && generation_ == other.generation_; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U> void Assign(U* object) {
        if (object == nullptr) {
            return;
        }
        index_ = detail::HandleIndexOf(object);
        generation_ = HandleTable::Generation(index_);
    }

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A handle to T from a handle or pointer to one of its bases; empty when the object is no T.
template <class T, class U> Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return (static_cast<std::size_t>(ref.handleIndex()) << 32) ^ ref.handleGeneration();
    }
};
