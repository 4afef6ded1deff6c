/*
 * Runs the garage screen: a carousel of cars, and the buying, upgrading and repainting of the car
 * shown. Start fills `cars` and `carShows` side by side, and nowCar indexes both. The arrows move
 * nowCar, and FreashPage redraws the page from the record it selects. A coin purchase takes two
 * steps: the question stores the car in askedCar_, then the Yes handler checks it again and hands
 * the price to PayCoins, with UnlockCar or UpgradeCar as the action to run. Both change the record
 * before they redraw.
 */
#include "src/game/Garage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/CoinPurchase.h"
#include "src/game/DailyBonusCtrl.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/InfoWindowsCtrl.h"
#include "src/game/ItemBuyButton.h"
#include "src/game/Main.h"
#include "src/game/UnlockAllItems_Cars.h"
#include "src/shell/ChangeScene.h"
#include "src/ui/UITween.h"

namespace parkgame {

namespace {

// The sliders are optional, so a slot left unset is skipped.
void SetSlider(engine::Slider* slider, float value) {
    if (slider != nullptr) {
        slider->setValue(value);
    }
}

// Which of the six groups each tab shows, in the order UpgradeBoard, PaintBanner, WheelBanner,
// UpgradePanel, PaintButton, WheelButton.
void ShowTabs(std::initializer_list<bool> shown) {
    // The flags are matched to these names by position and the index is not checked, so a caller
    // passes exactly six.
    static const char* const kGroups[] = {"UpgradeBoard", "PaintBanner", "WheelBanner",
                                          "UpgradePanel", "PaintButton", "WheelButton"};
    int index = 0;
    for (bool show : shown) {
        if (show) {
            UITween::ShowTween(kGroups[index]);
        } else {
            UITween::HideTween(kGroups[index]);
        }
        ++index;
    }
}

} // namespace

// Some of these names are also used as plain strings below: "BuyCarYes" and "UpgradeYes" go to the
// question window, "ChangeColor" and "ChangeWheel" to the event hub. Rename them in both places.
void Garage::Describe(engine::TypeBuilder<Garage>& t) {
    t.field("unlockAllCars", &Garage::unlockAllCars)
        .field("unlockPanel", &Garage::unlockPanel)
        .field("rightButton", &Garage::rightButton)
        .field("leftButton", &Garage::leftButton)
        .field("paints", &Garage::paints)
        .field("wheels", &Garage::wheels)
        .field("speedLevel", &Garage::speedLevel)
        .field("speedMaxLevel", &Garage::speedMaxLevel)
        .field("handlLevel", &Garage::handlLevel)
        .field("handlMaxLevel", &Garage::handlMaxLevel)
        .field("speedImageSlot", &Garage::speedImageSlot)
        .field("handlImageSlot", &Garage::handlImageSlot)
        .field("upDateNeedMoney", &Garage::upDateNeedMoney)
        .field("daily", &Garage::daily)
        .op("OnBack", &Garage::OnBack)
        .op("Play", &Garage::Play)
        .op("PaintClick", &Garage::PaintClick)
        .op("WheelClick", &Garage::WheelClick)
        .op("UpgradeBoardClick", &Garage::UpgradeBoardClick)
        .op("OnLeft", &Garage::OnLeft)
        .op("OnRight", &Garage::OnRight)
        .op("FreashPage", &Garage::FreashPage)
        .op("BuyCar", &Garage::BuyCar)
        .op("BuyCarYes", &Garage::BuyCarYes)
        .op("OnClickUpdate", &Garage::OnClickUpdate)
        .op("UpgradeYes", &Garage::UpgradeYes)
        .op("ChangeColor", &Garage::ChangeColor)
        .op("ChangeWheel", &Garage::ChangeWheel)
        .op("ShowNoAvailableAdInfo", &Garage::ShowNoAvailableAdInfo);
}

void Garage::Start() {
    UITween::SetTweenHide("CarLock");
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    for (const std::string& key : GDEDataExtensions::GetKeysList<GDECarData>()) {
        std::shared_ptr<GDECarData> car = GDEDataExtensions::TryGetCustom<GDECarData>(key);
        if (!car) {
            continue;
        }
        auto show = engine::Resources::Load<engine::Template>("ShowBus/" + car->toshow());
        engine::Ref<engine::GameObject> model;
        if (show) {
            model = engine::Object::Instantiate(show);
        } else {
            engine::Debug::LogError("Garage: the car " + key + " has no show model ShowBus/" + car->toshow());
        }
        // Taken before the push, so it is the position in `cars`, not in the key list: if a key
        // was skipped above, the two differ.
        if (key == user->nowcar()) {
            nowCar = static_cast<int>(cars.size());
        }
        cars.push_back(car);
        // Pushed even when the model is null, so that one index fits both lists.
        carShows.push_back(model);
    }
    // Needs the filled lists and the final nowCar, so it comes after the loop.
    FreashPage();
    PaintClick();
    eventhub::EventHub::Default()->AddObserver(this, "ChangeColor");
    eventhub::EventHub::Default()->AddObserver(this, "ChangeWheel");
    if (!DailyBonusCtrl::IsGot() && daily) {
        daily->SetActive(true);
    }
    FreshUnlockAllItem();
}

void Garage::OnBack() {
    ChangeScene::StartChange("Cover", 2);
}

void Garage::Play() {
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car) {
        return;
    }
    if (!car->isunlcok()) {
        // Playing a car not bought yet would hand it out for free: point at the ways to buy it instead.
        engine::Debug::Log("Garage.Play: the car " + car->Key + " is locked");
        UITween::ShowTween("Shake");
        return;
    }
    // Browsing changes nowCar alone; the player's saved car changes here, before the scene change
    // begins.
    Main::Sington()->GetUserData()->setNowcar(car->Key);
    ChangeScene::StartChange("LevelSelect", 2);
}

void Garage::PaintClick() {
    ShowTabs({false, true, false, false, true, false});
}

void Garage::WheelClick() {
    ShowTabs({false, false, true, false, false, true});
}

void Garage::UpgradeBoardClick() {
    ShowTabs({true, false, false, true, false, false});
}

void Garage::OnLeft() {
    nowCar = std::max(nowCar - 1, 0);
    FreashPage();
}

void Garage::OnRight() {
    // The size becomes an int before the subtraction, so an empty list gives -1 and the outer max
    // brings the index back to 0. With three cars, index 2 stays 2.
    nowCar = std::max(0, std::min(nowCar + 1, static_cast<int>(cars.size()) - 1));
    FreashPage();
}

std::shared_ptr<GDECarData> Garage::GetNowCar() const {
    // An empty garage still has nowCar at 0 after an arrow click, so the upper bound is what
    // catches it.
    if (nowCar < 0 || nowCar >= static_cast<int>(cars.size())) {
        return nullptr;
    }
    return cars[nowCar];
}

// Has to run after a change of nowCar or of the shown record, since nothing here watches them for
// changes.
void Garage::FreashPage() {
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car) {
        return;
    }
    WatchAdButtonWithTwoStates::ToggleActive(leftButton.get(), nowCar != 0);
    // With three cars the right arrow goes off at index 2, because 2 + 1 equals the size; the left
    // one goes off at index 0.
    WatchAdButtonWithTwoStates::ToggleActive(rightButton.get(), nowCar + 1 != static_cast<int>(cars.size()));
    for (std::size_t index = 0; index < carShows.size(); ++index) {
        WatchAdButtonWithTwoStates::ToggleActive(carShows[index].get(), static_cast<int>(index) == nowCar);
    }
    // isnowPageLock remembers whether the lock is shown, so a tween starts only on a change:
    // moving from one locked car to another starts none.
    if (car->isunlcok() && isnowPageLock) {
        UITween::HideTween("CarLock");
        isnowPageLock = false;
    } else if (!car->isunlcok() && !isnowPageLock) {
        UITween::ShowTween("CarLock");
        isnowPageLock = true;
    }
    if (unlockPanel) {
        // The panel's reward may arrive after the carousel moved on: it belongs to this car.
        unlockPanel->SetUnlockData(*car, [this, car] { UnlockCar(car); });
    }
    if (paints) {
        paints->CreatList(car->paint_list());
    }
    if (wheels) {
        wheels->CreatList(car->wheel_list());
    }
    if (upDateNeedMoney) {
        upDateNeedMoney->setText(std::to_string(car->upDateMoney()));
    }
    if (CanUpgrade(*car)) {
        UITween::ShowTween("UpgradeButton");
    } else {
        UITween::HideTween("UpgradeButton");
    }
    ShowStats(*car);
}

void Garage::ShowStats(const GDECarData& car) {
    // The level adds a fixed gain to the base: a speed of 35 with a speedAdd of 7 at level 2 gives
    // 49. The "most" values use kMostUpgrades as the level instead.
    const float speed = car.speed() + car.speedAdd() * static_cast<float>(car.nowLevel());
    const float speedMost = car.speed() + car.speedAdd() * kMostUpgrades;
    const float handling = car.handl() + car.handlAdd() * static_cast<float>(car.nowLevel());
    const float handlingMost = car.handl() + car.handlAdd() * kMostUpgrades;
    // The sliders take a fraction of the scale: 49 / 70 is 0.7. The image slots below get the same
    // 70 and 60 but undivided values, so a scale has to change in both places.
    SetSlider(speedLevel.get(), speed / 70);
    SetSlider(speedMaxLevel.get(), speedMost / 70);
    SetSlider(handlLevel.get(), handling / 60);
    SetSlider(handlMaxLevel.get(), handlingMost / 60);
    if (speedImageSlot) {
        speedImageSlot->Init(70, speedMost);
        speedImageSlot->FreshInfo(speed, true);
    }
    if (handlImageSlot) {
        handlImageSlot->Init(60, handlingMost);
        handlImageSlot->FreshInfo(handling, true);
    }
}

void Garage::FreshUnlockAllItem() {
    if (unlockAllCars) {
        unlockAllCars->SetGarage(this);
    }
}

void Garage::BuyCar() {
    // Remembers the car the question is about, so that a move of the carousel before the answer
    // does not change what is bought.
    askedCar_ = GetNowCar();
    InfoWindowsCtrl::AddInfo(gameObject(), "Do you wanna buy this vehicle?", "BuyCarYes", false, "");
}

void Garage::BuyCarYes() {
    std::shared_ptr<GDECarData> car = askedCar_ ? askedCar_ : GetNowCar();
    // Cleared before the checks, so that an early return leaves no old car for a later answer.
    askedCar_ = nullptr;
    // Tested again at the answer, because the car may have been unlocked since the question;
    // without this the player could pay for a car already owned.
    if (!car || car->isunlcok() || !UnlockTypePanel::CoinUnlockAvailable(car.get())) {
        engine::Debug::Log("BuyCarYes: this car is not for sale with coins");
        return;
    }
    // The action refers to the local `car`, so it can run only during this call. The one in
    // FreashPage holds a copy because it may run later.
    PayCoins("BuyCarYes", car->money(), [this, &car] { UnlockCar(car); });
}

void Garage::BuyVehicleSuccess() {
    UnlockCar(GetNowCar());
}

void Garage::UnlockCar(const std::shared_ptr<GDECarData>& car) {
    if (!car) {
        return;
    }
    // Set before the redraw, which reads it to take the lock away. The redraw shows the car at
    // nowCar, which need not be the one unlocked here.
    car->setIsunlcok(true);
    engine::Debug::Log("Garage: " + car->Key + " unlocked");
    FreashPage();
    audiomanager::AudioManager::PlaySound("Buy");
    FreshUnlockAllItem();
}

void Garage::OnClickUpdate() {
    askedCar_ = GetNowCar();
    InfoWindowsCtrl::AddInfo(gameObject(), "Do you wanna upgrade this vehicle?", "UpgradeYes", false, "");
}

void Garage::UpgradeYes() {
    std::shared_ptr<GDECarData> car = askedCar_ ? askedCar_ : GetNowCar();
    askedCar_ = nullptr;
    // A locked car is refused even if CanUpgrade would accept it.
    if (!car || !car->isunlcok() || !CanUpgrade(*car)) {
        engine::Debug::Log("UpgradeYes: this car takes no upgrade");
        return;
    }
    PayCoins("UpgradeYes", car->upDateMoney(), [this, &car] { UpgradeCar(car); });
}

void Garage::UpgradeVehicleSuccess() {
    UpgradeCar(GetNowCar());
}

void Garage::UpgradeCar(const std::shared_ptr<GDECarData>& car) {
    if (!car) {
        return;
    }
    // Raised before the redraw so that the bars show the new level: in the example of ShowStats,
    // level 3 gives a speed of 56 and a slider value of 0.8.
    car->setNowLevel(car->nowLevel() + 1);
    engine::Debug::Log("Garage: " + car->Key + " upgraded to level " + std::to_string(car->nowLevel()));
    FreashPage();
    audiomanager::AudioManager::PlaySound("upgrade");
}

void Garage::ChangeColor(const eventhub::Notification& notification) {
    ApplyItem(notification, &GDECarData::setNowpaint, "Paint");
}

void Garage::ChangeWheel(const eventhub::Notification& notification) {
    ApplyItem(notification, &GDECarData::setNowwheel, "WheelUpdate");
}

// Shared by paint and wheels, which differ in the setter and the sound. The item comes from the
// button that sent the notification; any other sender gives a null cast and is ignored. It goes on
// the car shown now.
void Garage::ApplyItem(const eventhub::Notification& notification, ItemSetter set, const char* sound) {
    auto* button = dynamic_cast<ItemBuyButton*>(notification.sender.get());
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (button == nullptr || !car) {
        return;
    }
    ((*car).*set)(button->data);
    // Posted after the setter, so that an observer reading the record finds the new item.
    eventhub::EventHub::Default()->PostNotification(this, "FreashPartyBusSurface");
    audiomanager::AudioManager::PlaySound(sound);
}

void Garage::ShowNoAvailableAdInfo() {
    InfoWindowsCtrl::AddInternectConnectInfo(gameObject());
}

} // namespace parkgame
