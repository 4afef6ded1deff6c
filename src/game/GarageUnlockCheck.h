#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEUserDataData.h"
#include "src/game/Garage.h"

namespace parkgame {

// The garage's markers of what the coins can buy now for the shown car: a paint, a wheel, an upgrade.
class GarageUnlockCheck : public engine::Behaviour {
    ENGINE_COMPONENT(GarageUnlockCheck, engine::Behaviour)
public:
    engine::Ref<Garage> targetGarage;
    engine::Ref<engine::GameObject> paintUnlockAvailable;
    engine::Ref<engine::GameObject> tyreUnlockAvailable;
    engine::Ref<engine::GameObject> upgradeAvailable;
    float freshInterval = 0.2f;
    float freshLeftTime = 0;
    int preCoinCount = -1;
    std::shared_ptr<GDEUserDataData> userData;
    std::shared_ptr<GDECarData> preCarData;

    static void Describe(engine::TypeBuilder<GarageUnlockCheck>& t);

    void FreshState();
    static bool CheckItemUnlock(const GDEItemList& items, int coins);
    static bool CheckUpgrade(const GDECarData& car, int coins);

    void Update() override;
};

} // namespace parkgame
