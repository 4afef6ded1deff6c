#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/GDEProperties.h"
#include "src/game/GDEUnlockTypeData.h"
#include "src/services/SDKComponent.h"

namespace parkgame {

template <class C>
concept SceneComponent = std::derived_from<C, engine::Component>;

// Offers the ways of unlocking one thing that its unlock type allows (coins, a rewarded video), performs
// the chosen way and runs the success callback of whoever set it up. It also carries the helpers that
// switch lists of objects on and off for the screens.
//
// A way pays and unlocks only while the thing is locked, so a doubled click pays once. The price, the
// success callback's writes and the analytics of one unlock form one grouped change of the preferences:
// an exception in the group undoes all of it.
class UnlockTypePanel : public SDKComponent {
    ENGINE_COMPONENT(UnlockTypePanel, SDKComponent)
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
    using ButtonList = std::vector<engine::Ref<engine::Button>>;
    using Action = std::function<void()>;

    static constexpr const char* kNoConnection = "Please check your internet connection";

    std::string analyticsKeyWord;
    int coin = 0;
    engine::Event<> successAdditionAction;
    Action successCallback;
    engine::Ref<engine::GameObject> unlockTypesRoot;
    engine::Ref<engine::GameObject> unlockTypeMaskRoot;
    engine::Ref<engine::Text> coinPriceText;
    engine::Ref<engine::GameObject> coinUnlockRoot;
    engine::Ref<engine::GameObject> coinUnlockMaskRoot;
    Action coinClickAnalyticsAction;
    Action coinSuccessAnalyticsAction;
    engine::Ref<engine::GameObject> watchUnlockRoot;
    engine::Ref<engine::GameObject> watchUnlockMaskRoot;
    Action watchAdClickAnalyticsAction;
    Action watchAdSuccessAnalyticsAction;
    // The thing is still locked: the ways pay and unlock only then. A success clears it.
    bool available = true;

    static void Describe(engine::TypeBuilder<UnlockTypePanel>& t);

    template <class T> void SetUnlockData(const T& record, Action callback) {
        const auto& type = record.unlockType();
        SetUnlockData(type == nullptr ? std::string() : type->Key, !record.isunlcok(), record.money(),
                      std::move(callback));
    }
    void SetUnlockData(const std::string& unlockType, bool isAvailable, int coinPrice, Action callback);
    void SetUnlockSuccessCallback(Action callback);
    void SetUnlockType(const std::string& unlockType, bool isAvailable);
    void SetUnlockAnalyticsAction(const std::string& keyword);
    void SetUnlockAnalyticsAction(Action coinClick, Action coinSuccess, Action watchClick, Action watchSuccess);
    void UpdateCoinPriceText();
    void UpdatePriceTexts();
    void UnLockByCashBuy();
    void UnLockByWatchAd();
    void ShowNoAdDialog();
    void OnRewardAdCompleted() override;
    void UnlockSuccess();

    static void InvokeAction(const Action& action);
    static void InvokeAction(const engine::Event<>& action);
    // A text for logs that names the callback's target type, or " null Action".
    template <class... Args> static std::string GetActionInfo(const std::function<void(Args...)>& action) {
        if (!action) {
            return " null Action";
        }
        return std::string(" --> ") + action.target_type().name() + " -- ";
    }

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

private:
    std::string unlockType_;
    // The success callback and availability when a video was asked for: a page set up anew while it plays
    // must not hand its reward to another thing.
    std::optional<std::pair<Action, bool>> askedForVideo_;
    // Runs a click analytics callback; its exception is logged and the way goes on.
    static void RunClickAction(const Action& action);
};

} // namespace parkgame
