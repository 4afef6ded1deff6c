#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/tools/selector/GameObjectSelector.h"
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"

namespace parkgame {

// Base of the selection conditions: each cuts the results of the selector on its own object down by
// its rules.
class SelectorCondition : public engine::Behaviour {
    ENGINE_COMPONENT(SelectorCondition, engine::Behaviour)
public:
    engine::Ref<GameObjectSelector> targetSelector;

    static void Describe(engine::TypeBuilder<SelectorCondition>& t);

    // Binds the first selector on this object.
    void Reset() override;
    // Searches again, then culls.
    virtual void CullResultWithResearch();
    virtual void CullResult() {}

    // Keeps the last occurrence of each item, in the order of those occurrences; drops destroyed ones.
    template <class T> static void CullDuplicateItems(std::vector<engine::Ref<T>>& list) {
        BriskenMethodLibrary::BriskenMethod::ClearNullItem(list);
        for (std::size_t index = 0; index < list.size();) {
            const bool later = std::any_of(list.begin() + static_cast<std::ptrdiff_t>(index) + 1, list.end(),
                                           [&](const engine::Ref<T>& other) { return other == list[index]; });
            if (later) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            } else {
                ++index;
            }
        }
    }

protected:
    // Whether `text` holds the word, or one of the words, compared case-sensitively.
    static bool ContainsWord(std::string_view text, std::string_view word) {
        return text.find(word) != std::string_view::npos;
    }
    static bool ContainsAnyWord(std::string_view text, const std::vector<std::string>& words);

    // Drops the selector's missing and destroyed results; false without a selector.
    bool CleanResults();
    // Sets the selector's type name, when there is a selector.
    void SetTargetType(const engine::TypeInfo& type);

    // Removes, in one walk from first to last, every result of type T that `matches`; results of
    // other types are left alone. Destroyed results are removed too.
    template <class T, class Predicate> void RemoveWhere(Predicate matches) {
        if (!targetSelector) {
            return;
        }
        std::erase_if(targetSelector->results, [&](const engine::Ref<engine::Component>& result) {
            engine::Component* component = result.get();
            if (component == nullptr) {
                return true;
            }
            T* typed = engine::detail::ComponentAs<T>(component);
            return typed != nullptr && matches(*typed);
        });
    }
    // Removes the results that are not of type T or do not match.
    template <class T, class Predicate> void KeepWhere(Predicate matches) {
        if (!targetSelector) {
            return;
        }
        std::erase_if(targetSelector->results, [&](const engine::Ref<engine::Component>& result) {
            engine::Component* component = result.get();
            T* typed = component ? engine::detail::ComponentAs<T>(component) : nullptr;
            return typed == nullptr || !matches(*typed);
        });
    }
};

} // namespace parkgame
