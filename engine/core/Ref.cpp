#include "engine/core/Ref.h"

#include <string>

#include "engine/core/Object.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    // Slot 0 is never used, so that a zeroed handle is always empty.
    static std::vector<Slot> table(1);
    return table;
}

namespace {
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
} // namespace

std::uint32_t HandleTable::Acquire(Object* object) {
    auto& table = slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        std::uint32_t index = free.back();
        free.pop_back();
        table[index].object = object;
        return index;
    }
    table.push_back(Slot{object, 1});
    return static_cast<std::uint32_t>(table.size() - 1);
}

void HandleTable::Release(std::uint32_t index) {
    Slot& slot = slots()[index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    FreeSlots().push_back(index);
}

namespace detail {

std::uint32_t HandleIndexOf(const Object* object) { return object->handleIndex(); }

void ThrowMissingReference(const char* typeName) {
    throw MissingReferenceException(std::string("The object of type ") + typeName +
                                    " has been destroyed but you are still trying to access it.");
}

} // namespace detail

} // namespace engine
