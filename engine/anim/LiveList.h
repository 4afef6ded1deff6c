#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The enabled components of one kind that a system visits every frame. A visit may enable or
// disable others: newcomers wait for the next pass, and the removed are skipped.
template <class T> class LiveList {
public:
    void Add(T* item) { items_.emplace_back(item); }
    void Remove(const T* item) {
        for (Ref<T>& entry : items_) {
            if (entry.get() == item) {
                entry.reset();
            }
        }
        if (!visiting_) {
            Compact();
        }
    }
    template <class Visit> void ForEach(Visit visit) {
        visiting_ = true;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = items_[i].get()) {
                visit(*item);
            }
        }
        visiting_ = false;
        Compact();
    }
    void Clear() { items_.clear(); }

private:
    void Compact() {
        std::erase_if(items_, [](const Ref<T>& entry) { return !entry; });
    }

    std::vector<Ref<T>> items_;
    bool visiting_ = false;
};

} // namespace engine
