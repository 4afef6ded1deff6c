#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "packages/eventhub/Notification.h"
#include "src/game/GDECarData.h"
#include "src/game/ItemListCtrl.h"
#include "src/game/UnlockTypePanel.h"
#include "src/services/SDKComponent.h"
#include "src/ui/ImageSlot.h"

namespace parkgame {

class UnlockAllItems_Cars;

// The garage: a carousel of the cars' show models, buying and upgrading the shown car, and its paint and
// wheel rows.
class Garage : public SDKComponent {
    ENGINE_COMPONENT(Garage, SDKComponent)
public:
    static constexpr int kMostUpgrades = 5;

    engine::Ref<UnlockAllItems_Cars> unlockAllCars;
    engine::Ref<UnlockTypePanel> unlockPanel;
    int nowCar = 0;
    std::vector<std::shared_ptr<GDECarData>> cars;
    std::vector<engine::Ref<engine::GameObject>> carShows;
    engine::Ref<engine::GameObject> rightButton;
    engine::Ref<engine::GameObject> leftButton;
    engine::Ref<ItemListCtrl> paints;
    engine::Ref<ItemListCtrl> wheels;
    bool isnowPageLock = false;
    engine::Ref<engine::Slider> speedLevel;
    engine::Ref<engine::Slider> speedMaxLevel;
    engine::Ref<engine::Slider> handlLevel;
    engine::Ref<engine::Slider> handlMaxLevel;
    engine::Ref<ImageSlot> speedImageSlot;
    engine::Ref<ImageSlot> handlImageSlot;
    engine::Ref<engine::Text> upDateNeedMoney;
    engine::Ref<engine::GameObject> daily;

    static void Describe(engine::TypeBuilder<Garage>& t);

    // Whether the car can take one more upgrade; the button, the marker and the payment share it.
    static bool CanUpgrade(const GDECarData& car) { return car.nowLevel() < kMostUpgrades; }

    void OnBack();
    void Play();
    void PaintClick();
    void WheelClick();
    void UpgradeBoardClick();
    void OnLeft();
    void OnRight();
    std::shared_ptr<GDECarData> GetNowCar() const;
    void FreashPage();
    void FreshUnlockAllItem();
    void BuyCar();
    void BuyCarYes();
    void BuyVehicleSuccess();
    void OnClickUpdate();
    void UpgradeYes();
    void UpgradeVehicleSuccess();
    void ChangeColor(const eventhub::Notification& notification);
    void ChangeWheel(const eventhub::Notification& notification);
    void ShowNoAvailableAdInfo();

    void Start() override;

private:
    using ItemSetter = void (GDECarData::*)(const std::shared_ptr<GDEItemData>&);

    // Puts the sender button's item on the shown car and repaints the show models.
    void ApplyItem(const eventhub::Notification& notification, ItemSetter set, const char* sound);
    void UnlockCar(const std::shared_ptr<GDECarData>& car);
    void UpgradeCar(const std::shared_ptr<GDECarData>& car);
    void ShowStats(const GDECarData& car);
    // The car the last yes/no question was about.
    std::shared_ptr<GDECarData> askedCar_;
};

} // namespace parkgame
