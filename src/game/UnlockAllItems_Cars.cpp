/*
 * Binds the unlock-all offer to one garage: its cars become the offer's records, and its page
 * method runs after the base has unlocked them and posted its messages.
 */
#include "src/game/UnlockAllItems_Cars.h"

#include "src/game/Garage.h"

namespace parkgame {

void UnlockAllItems_Cars::Describe(engine::TypeBuilder<UnlockAllItems_Cars>& t) {
    DescribeOffer(t);
    t.field("targetGarage", &UnlockAllItems_Cars::targetGarage);
}

void UnlockAllItems_Cars::SetGarage(Garage* garage) {
    targetGarage = garage;
    if (garage != nullptr) {
        SetDatas(garage->cars);
    }
}

void UnlockAllItems_Cars::UnlockAllSuccess() {
    UnlockAllItems_LimitGood<GDECarData>::UnlockAllSuccess();
    if (targetGarage) {
        targetGarage->FreashPage();
    }
}

} // namespace parkgame
