#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/Compare.h"

namespace parkgame::BriskenMethodLibrary {

// List, component, layer and number-text helpers that several parts of the game share.
class BriskenMethod {
public:
    // Removes every missing or destroyed entry, keeping the order of the others.
    template <class T> static void ClearNullItem(std::vector<engine::Ref<T>>& list) {
        std::erase_if(list, [](const engine::Ref<T>& item) { return !item; });
    }

    // The same for lists of assets, which are missing when null.
    template <class T> static void ClearNullItem(std::vector<std::shared_ptr<T>>& list) {
        std::erase_if(list, [](const std::shared_ptr<T>& item) { return item == nullptr; });
    }

    // By the objects' names, ascending or, with `decrease`, descending; equal names keep their order.
    // A destroyed entry counts as an empty name.
    template <class T> static void SortByName(std::vector<engine::Ref<T>>& list, bool decrease) {
        std::stable_sort(list.begin(), list.end(), [decrease](const engine::Ref<T>& a, const engine::Ref<T>& b) {
            int order = engine::text::CompareOrdinal(NameOf(a.get()), NameOf(b.get()));
            return decrease ? order > 0 : order < 0;
        });
    }

    template <class T> static void SortByName(std::vector<std::shared_ptr<T>>& list, bool decrease) {
        std::stable_sort(list.begin(), list.end(),
                         [decrease](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
                             int order = engine::text::CompareOrdinal(a ? a->name : "", b ? b->name : "");
                             return decrease ? order > 0 : order < 0;
                         });
    }

    // The root's component of the type, then those of its children in order, depth first; an
    // inactive part of the hierarchy gives nothing unless `includeInactive`.
    static std::vector<engine::Component*> GetComponentsInChildren(const engine::GameObject* root,
                                                                   std::string_view typeName, bool includeInactive);
    // The same, added to the end of `found`: a caller that searches often keeps one list.
    static void GetComponentsInChildren(const engine::GameObject* root, std::string_view typeName, bool includeInactive,
                                        std::vector<engine::Component*>& found);
    // The root's own component of the type, else the first in its children, depth first.
    static engine::Component* GetComponentInChildren(const engine::GameObject* root, std::string_view targetTypeName,
                                                     bool includeInactive);
    static bool IsInLayerMask(const engine::GameObject* object, engine::LayerMask mask);
    // Puts the separator between groups of digits counted from the point: with 3 and ",", 1234567.89
    // reads 1,234,567.89. A sign stays in front of the first group; a group size of 0 or less leaves
    // the text as it is.
    static std::string ToSeparatedNumber(const std::string& targetString, int targetSeparatedCount,
                                         const std::string& targetSeparatedString);

private:
    // A view of the object's own name: a conditional with "" would make it a view of a temporary copy.
    static std::string_view NameOf(const engine::Object* object) {
        if (object == nullptr) {
            return {};
        }
        return object->name();
    }
    static void CollectComponents(const engine::GameObject& object, std::string_view typeName, bool includeInactive,
                                  std::vector<engine::Component*>& found);
    static engine::Component* FindComponent(const engine::GameObject& object, std::string_view typeName,
                                            bool includeInactive);
    // An empty type name is reported; true when the name can be searched for.
    static bool CheckTypeName(std::string_view typeName);
};

} // namespace parkgame::BriskenMethodLibrary
