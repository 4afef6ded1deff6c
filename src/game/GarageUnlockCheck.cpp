/*
 * Polls the garage on a timer and sets three markers by whether the shown car is owned and the
 * coins cover a locked paint, a locked wheel or the next upgrade. Update counts down to
 * FreshState, which fetches the user data and the shown car anew, so purchases and car changes
 * appear at the next refresh without a notification.
 */
#include "src/game/GarageUnlockCheck.h"

#include "engine/time/Time.h"
#include "src/game/Main.h"
#include "src/services/WatchAdButtonWithTwoStates.h"

namespace parkgame {

void GarageUnlockCheck::Describe(engine::TypeBuilder<GarageUnlockCheck>& t) {
    t.field("targetGarage", &GarageUnlockCheck::targetGarage)
        .field("paintUnlockAvailable", &GarageUnlockCheck::paintUnlockAvailable)
        .field("tyreUnlockAvailable", &GarageUnlockCheck::tyreUnlockAvailable)
        .field("upgradeAvailable", &GarageUnlockCheck::upgradeAvailable)
        .field("freshInterval", &GarageUnlockCheck::freshInterval);
}

bool GarageUnlockCheck::CheckItemUnlock(const GDEItemList& items, int coins) {
    for (const std::shared_ptr<GDEItemData>& item : items) {
        // Null entries are skipped and an exact price counts: 500 coins match a locked item at
        // 500, not at 501.
        if (item && !item->isunlcok() && item->money() <= coins) {
            return true;
        }
    }
    return false;
}

bool GarageUnlockCheck::CheckUpgrade(const GDECarData& car, int coins) {
    return Garage::CanUpgrade(car) && coins >= car.upDateMoney();
}

void GarageUnlockCheck::Update() {
    // Zero, the starting value, refreshes on the first frame; a negative value stops the polling.
    if (freshLeftTime < 0) {
        return;
    }
    freshLeftTime -= engine::Time::deltaTime();
    if (freshLeftTime <= 0) {
        FreshState();
    }
}

void GarageUnlockCheck::FreshState() {
    // Rearmed before the early returns: a countdown left below zero would keep Update from ever
    // trying again.
    freshLeftTime = freshInterval;
    if (!targetGarage) {
        return;
    }
    userData = Main::Sington()->GetUserData();
    preCarData = targetGarage->GetNowCar();
    if (!userData || !preCarData) {
        return;
    }
    preCoinCount = userData->money();
    const bool owned = preCarData->isunlcok();
    WatchAdButtonWithTwoStates::ToggleActive(paintUnlockAvailable.get(),
                                             owned && CheckItemUnlock(preCarData->paint_list(), preCoinCount));
    WatchAdButtonWithTwoStates::ToggleActive(tyreUnlockAvailable.get(),
                                             owned && CheckItemUnlock(preCarData->wheel_list(), preCoinCount));
    WatchAdButtonWithTwoStates::ToggleActive(upgradeAvailable.get(), owned && CheckUpgrade(*preCarData, preCoinCount));
}

} // namespace parkgame
