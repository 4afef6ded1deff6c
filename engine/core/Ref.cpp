/*
 * Hands out and recycles the slots through which handles find their objects. Releasing a slot
 * changes its generation, so older handles stop resolving before Acquire gives the slot to another
 * object.
 */
#include "engine/core/Ref.h"

#include <string>

#include "engine/core/Object.h"

namespace engine {

std::uint32_t HandleTable::Acquire(Object* object) {
    if (!free_.empty()) {
        std::uint32_t index = free_.back();
        free_.pop_back();
        // The generation was already advanced on release and stays as it is.
        slots_[index].object = object;
        return index;
    }
    slots_.push_back(Slot{object, 1});
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void HandleTable::Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.object = nullptr;
    ++slot.generation;
    // Generation 0 marks an empty Ref, so the counter skips it when it wraps.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    free_.push_back(index);
    if (++releases_ == 0) {
        releases_ = 1;
    }
}

namespace detail {

std::uint32_t HandleIndexOf(const Object* object) {
    return object->handleIndex();
}

void ThrowMissingReference(const char* typeName) {
    throw MissingReferenceException(std::string("The object of type ") + typeName +
                                    " has been destroyed but you are still trying to access it.");
}

} // namespace detail

} // namespace engine
