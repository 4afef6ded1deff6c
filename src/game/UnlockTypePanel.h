#pragma once

#include <algorithm>
#include <concepts>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/game/GDEProperties.h"
#include "src/game/GDEUnlockTypeData.h"

namespace parkgame {

template <class C>
concept SceneComponent = std::derived_from<C, engine::Component>;

// Offers the ways of unlocking one thing that its unlock type allows, and carries the helpers that
// switch lists of objects on and off for the screens.
class UnlockTypePanel {
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
    using ButtonList = std::vector<engine::Ref<engine::Button>>;

    // An empty unlock-type key offers every way; otherwise a key offers each way whose name it contains.
    static bool UnlockTypeAvailable(std::string_view unlockType, GDEUnlockTypeDataKeys way);
    static bool UnlockTypeAvailable(const IGDEPropertyUnlockType* record, GDEUnlockTypeDataKeys way);
    static bool CoinUnlockAvailable(std::string_view unlockType);
    static bool CoinUnlockAvailable(const IGDEPropertyUnlockType* record);
    static bool WatchUnlockAvailable(std::string_view unlockType);
    static bool WatchUnlockAvailable(const IGDEPropertyUnlockType* record);
    // The key is exactly the way's name; an empty key offers no way alone.
    static bool OnlyUnlockTypeAvailable(std::string_view unlockType, GDEUnlockTypeDataKeys way);
    static bool OnlyUnlockTypeAvailable(const IGDEPropertyUnlockType* record, GDEUnlockTypeDataKeys way);
    static bool OnlyCoinUnlockAvailable(std::string_view unlockType);
    static bool OnlyCoinUnlockAvailable(const IGDEPropertyUnlockType* record);
    static bool OnlyWatchUnlockAvailable(std::string_view unlockType);
    static bool OnlyWatchUnlockAvailable(const IGDEPropertyUnlockType* record);

    // Sets the object to the flag when it exists and differs; a missing list does nothing.
    static void ToggleOjectActive(engine::GameObject* target, bool active);
    static void ToggleOjectActive(const ObjectList* targets, bool active);
    static void ToggleOjectActive(bool active, std::span<const engine::Ref<engine::GameObject>> targets);
    // The same for the objects of components; a missing component is skipped.
    template <SceneComponent C> static void ToggleOjectActive(C* target, bool active) {
        if (target != nullptr) {
            ToggleOjectActive(target->gameObject(), active);
        }
    }
    template <SceneComponent C> static void ToggleOjectActive(const std::vector<engine::Ref<C>>* targets, bool active) {
        if (targets != nullptr) {
            ToggleOjectActive(active, std::span<const engine::Ref<C>>(*targets));
        }
    }
    template <SceneComponent C> static void ToggleOjectActive(bool active, std::span<const engine::Ref<C>> targets) {
        for (const engine::Ref<C>& target : targets) {
            ToggleOjectActive(target.get(), active);
        }
    }

    static void ToggleButtonInteractable(engine::Selectable* button, bool interactable);
    static void ToggleButtonInteractable(const ButtonList* buttons, bool interactable);

    template <class T>
    static void AddList(std::vector<T>& showList, std::vector<T>& hideList, std::span<const T> items, bool show) {
        std::vector<T>& target = show ? showList : hideList;
        target.insert(target.end(), items.begin(), items.end());
    }
    template <class T> static void RemoveRanger(std::vector<T>& list, std::span<const T> items) {
        for (const T& item : items) {
            auto found = std::find(list.begin(), list.end(), item);
            if (found != list.end()) {
                list.erase(found);
            }
        }
    }
};

} // namespace parkgame
