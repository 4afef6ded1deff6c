/*
 * Runs the unlocking of one thing, by coins or by a rewarded video. Setting the panel up stores
 * the price, the availability and the success callback, and switches the scene objects to match
 * the unlock type. Both ways then pass the availability test and end in UnlockSuccess inside a
 * grouped change of the preferences. The coin way does this at once, while the video way waits for
 * OnRewardAdCompleted and works from what was stored when the video was asked for. The static
 * helpers at the end test unlock-type keys and switch objects and buttons.
 */
#include "src/game/UnlockTypePanel.h"

#include "engine/core/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PrefsTransaction.h"
#include "src/game/InfoWindowsCtrl.h"
#include "src/game/Main.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/SDKManager.h"
#include "src/services/WatchAdButtonWithTwoStates.h"
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"

namespace parkgame {

namespace {

// A missing record or type gives an empty key, which UnlockTypeAvailable reads as every way and
// OnlyUnlockTypeAvailable as none. The view points into the type's own key text, so use it at once
// rather than keep it.
std::string_view KeyOf(const IGDEPropertyUnlockType* record) {
    if (record == nullptr || record->unlockType() == nullptr) {
        return {};
    }
    return record->unlockType()->Key;
}

} // namespace

void UnlockTypePanel::Describe(engine::TypeBuilder<UnlockTypePanel>& t) {
    t.field("analyticsKeyWord", &UnlockTypePanel::analyticsKeyWord)
        .field("coin", &UnlockTypePanel::coin)
        .field("successAdditionAction", &UnlockTypePanel::successAdditionAction)
        .field("unlockTypesRoot", &UnlockTypePanel::unlockTypesRoot)
        .field("unlockTypeMaskRoot", &UnlockTypePanel::unlockTypeMaskRoot)
        .field("coinPriceText", &UnlockTypePanel::coinPriceText)
        .field("coinUnlockRoot", &UnlockTypePanel::coinUnlockRoot)
        .field("coinUnlockMaskRoot", &UnlockTypePanel::coinUnlockMaskRoot)
        .field("watchUnlockRoot", &UnlockTypePanel::watchUnlockRoot)
        .field("watchUnlockMaskRoot", &UnlockTypePanel::watchUnlockMaskRoot);
    t.op("UnLockByCashBuy", &UnlockTypePanel::UnLockByCashBuy)
        .op("UnLockByWatchAd", &UnlockTypePanel::UnLockByWatchAd)
        .op("UpdatePriceTexts", &UnlockTypePanel::UpdatePriceTexts)
        .op("ShowNoAdDialog", &UnlockTypePanel::ShowNoAdDialog);
}

void UnlockTypePanel::SetUnlockData(const std::string& unlockType, bool isAvailable, int coinPrice, Action callback) {
    // The price is stored before SetUnlockType runs, because that call writes the price text from
    // `coin`.
    coin = coinPrice;
    successCallback = std::move(callback);
    SetUnlockType(unlockType, isAvailable);
}

void UnlockTypePanel::SetUnlockSuccessCallback(Action callback) {
    successCallback = std::move(callback);
}

// Each root has a mask twin that shows in its place when the thing is not available. For a key
// that names only Coin and isAvailable false, the coin mask is switched on, while the coin root
// and both watch objects are switched off.
void UnlockTypePanel::SetUnlockType(const std::string& unlockType, bool isAvailable) {
    unlockType_ = unlockType;
    available = isAvailable;
    ToggleOjectActive(unlockTypesRoot, isAvailable);
    ToggleOjectActive(unlockTypeMaskRoot, !isAvailable);
    const bool byCoin = CoinUnlockAvailable(unlockType);
    if (byCoin) {
        UpdateCoinPriceText();
    }
    ToggleOjectActive(coinUnlockRoot, isAvailable && byCoin);
    ToggleOjectActive(coinUnlockMaskRoot, !isAvailable && byCoin);
    const bool byWatch = WatchUnlockAvailable(unlockType);
    ToggleOjectActive(watchUnlockRoot, isAvailable && byWatch);
    ToggleOjectActive(watchUnlockMaskRoot, !isAvailable && byWatch);
}

// Builds the four callbacks from one keyword; an empty keyword clears them, so an earlier
// keyword's callbacks do not stay behind.
void UnlockTypePanel::SetUnlockAnalyticsAction(const std::string& keyword) {
    analyticsKeyWord = keyword;
    if (keyword.empty()) {
        SetUnlockAnalyticsAction(nullptr, nullptr, nullptr, nullptr);
        return;
    }
    // The keyword is captured by value because the callbacks outlive this call. The way is only a
    // view, so its text must live as long as the callbacks do.
    auto log = [keyword](auto logEvent, std::string_view way) {
        return [keyword, logEvent, way] { logEvent(keyword, "", way); };
    };
    using Logger = void (*)(std::string_view, std::string_view, std::string_view);
    const Logger click = &AnalyticsEvent::LogUnlockItemClickEvent;
    const Logger success = &AnalyticsEvent::LogUnlockItemSuccessEvent;
    SetUnlockAnalyticsAction(log(click, AnalyticsEvent::_byCoins), log(success, AnalyticsEvent::_byCoins),
                             log(click, AnalyticsEvent::_byWatchAd), log(success, AnalyticsEvent::_byWatchAd));
}

void UnlockTypePanel::SetUnlockAnalyticsAction(Action coinClick, Action coinSuccess, Action watchClick,
                                               Action watchSuccess) {
    coinClickAnalyticsAction = std::move(coinClick);
    coinSuccessAnalyticsAction = std::move(coinSuccess);
    watchAdClickAnalyticsAction = std::move(watchClick);
    watchAdSuccessAnalyticsAction = std::move(watchSuccess);
}

void UnlockTypePanel::UpdateCoinPriceText() {
    if (coinPriceText) {
        coinPriceText->setText(BriskenMethodLibrary::BriskenMethod::ToSeparatedNumber(std::to_string(coin), 3, ","));
    }
}

void UnlockTypePanel::UpdatePriceTexts() {
    UpdateCoinPriceText();
}

void UnlockTypePanel::UnLockByCashBuy() {
    // The click is reported before the tests, so a click that pays nothing is counted as well.
    RunClickAction(coinClickAnalyticsAction);
    if (!available) {
        engine::Debug::Log("UnLockByCashBuy: already unlocked, nothing is paid");
        return;
    }
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    // Having exactly the price is enough: 500 coins against a price of 500 go through and leave 0.
    if (user->money() < coin) {
        engine::Debug::Log("UnLockByCashBuy: " + std::to_string(user->money()) + " coins do not pay " +
                           std::to_string(coin));
        return;
    }
    // Payment, analytics and unlock stand or fall together. An exception from the success
    // analytics is not caught here, so it undoes the purchase too. The local `user` is captured by
    // reference, so the group has to run before this method returns.
    engine::PrefsTransaction::RunAndSave("The coin unlock was undone: ", [this, &user] {
        user->setMoney(user->money() - coin);
        InvokeAction(coinSuccessAnalyticsAction);
        UnlockSuccess();
    });
}

// Availability is not tested here but when the video completes; until then only the click has been
// reported.
void UnlockTypePanel::UnLockByWatchAd() {
    RunClickAction(watchAdClickAnalyticsAction);
    SDKManager* hub = SDKManager::Instance();
    if (hub != nullptr && hub->IsRewardAdReady()) {
        // Stored before the video is requested, so that the completion finds it however soon it
        // comes.
        askedForVideo_.emplace(successCallback, available);
        hub->WatchRewardAd(this);
        return;
    }
    ShowNoAdDialog();
}

void UnlockTypePanel::ShowNoAdDialog() {
    InfoWindowsCtrl::AddInfo(gameObject(), kNoConnection, "", true, "");
}

// Puts back the callback and availability stored at the request, then clears the store so that one
// request serves one completion. With nothing stored, the panel's present state is used.
void UnlockTypePanel::OnRewardAdCompleted() {
    if (askedForVideo_) {
        successCallback = std::move(askedForVideo_->first);
        available = askedForVideo_->second;
        askedForVideo_.reset();
    }
    if (!available) {
        engine::Debug::Log("OnRewardAdCompleted: already unlocked");
        return;
    }
    engine::PrefsTransaction::RunAndSave("The watch-ad unlock was undone: ", [this] {
        // Unlike in the coin way, a failure of the analytics is only logged, so the player keeps
        // the reward for the watched video. An exception from UnlockSuccess still leaves the group
        // and undoes it.
        try {
            InvokeAction(watchAdSuccessAnalyticsAction);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("Invoke Success Action Error:") + error.what());
        }
        UnlockSuccess();
    });
}

void UnlockTypePanel::UnlockSuccess() {
    // Marked before the callback runs, so that a callback setting the panel up anew has the last word.
    available = false;
    if (successCallback) {
        try {
            successCallback();
        } catch (...) {
            // The failed unlock can be tried again, and the rethrow lets the surrounding group
            // undo its saved changes.
            available = true;
            throw;
        }
    } else {
        engine::Debug::LogError("Success Callback is null");
    }
    // Runs even when no success callback is set, since that case is only logged.
    successAdditionAction.Invoke();
}

void UnlockTypePanel::InvokeAction(const Action& action) {
    if (action) {
        action();
    }
}

void UnlockTypePanel::InvokeAction(const engine::Event<>& action) {
    action.Invoke();
}

void UnlockTypePanel::RunClickAction(const Action& action) {
    // Only exceptions derived from std::exception stop here; another kind would end the click
    // before anything is paid or a video is requested.
    try {
        InvokeAction(action);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Invoke Click Action Error:") + error.what());
    }
}

bool UnlockTypePanel::UnlockTypeAvailable(std::string_view unlockType, GDEUnlockTypeDataKeys way) {
    // This is a substring test, so a key that names both ways offers both. It relies on no way's
    // name being part of another's.
    return unlockType.empty() || unlockType.find(engine::EnumToString(way)) != std::string_view::npos;
}

bool UnlockTypePanel::UnlockTypeAvailable(const IGDEPropertyUnlockType* record, GDEUnlockTypeDataKeys way) {
    return UnlockTypeAvailable(KeyOf(record), way);
}

bool UnlockTypePanel::CoinUnlockAvailable(std::string_view unlockType) {
    return UnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::CoinUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return UnlockTypeAvailable(record, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::WatchUnlockAvailable(std::string_view unlockType) {
    return UnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::WatchAd);
}

bool UnlockTypePanel::WatchUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return UnlockTypeAvailable(record, GDEUnlockTypeDataKeys::WatchAd);
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(std::string_view unlockType, GDEUnlockTypeDataKeys way) {
    // The whole key must match, so a key that names two ways gives false for each of them.
    return unlockType == engine::EnumToString(way);
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(const IGDEPropertyUnlockType* record, GDEUnlockTypeDataKeys way) {
    return OnlyUnlockTypeAvailable(KeyOf(record), way);
}

bool UnlockTypePanel::OnlyCoinUnlockAvailable(std::string_view unlockType) {
    return OnlyUnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::OnlyCoinUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return OnlyUnlockTypeAvailable(record, GDEUnlockTypeDataKeys::Coin);
}

bool UnlockTypePanel::OnlyWatchUnlockAvailable(std::string_view unlockType) {
    return OnlyUnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::WatchAd);
}

bool UnlockTypePanel::OnlyWatchUnlockAvailable(const IGDEPropertyUnlockType* record) {
    return OnlyUnlockTypeAvailable(record, GDEUnlockTypeDataKeys::WatchAd);
}

void UnlockTypePanel::ToggleOjectActive(engine::GameObject* target, bool active) {
    WatchAdButtonWithTwoStates::ToggleActive(target, active);
}

void UnlockTypePanel::ToggleOjectActive(const ObjectList* targets, bool active) {
    if (targets != nullptr) {
        ToggleOjectActive(active, std::span<const engine::Ref<engine::GameObject>>(*targets));
    }
}

// The flag comes first here, which sets this span form apart from the pointer forms that it and
// the list form call. Empty references reach the single-object form as null.
void UnlockTypePanel::ToggleOjectActive(bool active, std::span<const engine::Ref<engine::GameObject>> targets) {
    for (const engine::Ref<engine::GameObject>& target : targets) {
        ToggleOjectActive(target.get(), active);
    }
}

void UnlockTypePanel::ToggleButtonInteractable(engine::Selectable* button, bool interactable) {
    // The setter is called only on a real change, so repeated refreshes leave the button alone.
    if (button != nullptr && button->interactable() != interactable) {
        button->setInteractable(interactable);
    }
}

void UnlockTypePanel::ToggleButtonInteractable(const ButtonList* buttons, bool interactable) {
    if (buttons == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Button>& button : *buttons) {
        ToggleButtonInteractable(button.get(), interactable);
    }
}

} // namespace parkgame
