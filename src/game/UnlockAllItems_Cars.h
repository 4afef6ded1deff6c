#pragma once

#include "src/game/GDECarData.h"
#include "src/game/UnlockAllItems_Base.h"

namespace parkgame {

class Garage;

// The offer that unlocks every car of the garage.
class UnlockAllItems_Cars : public UnlockAllItems_LimitGood<GDECarData> {
    ENGINE_COMPONENT(UnlockAllItems_Cars, AnalyticsEvent)
public:
    engine::Ref<Garage> targetGarage;

    static void Describe(engine::TypeBuilder<UnlockAllItems_Cars>& t);

    // Offers the garage's own cars, so that the page shows what the offer unlocked.
    void SetGarage(Garage* garage);
    void UnlockAllSuccess() override;
};

} // namespace parkgame
