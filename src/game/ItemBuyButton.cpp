/*
 * Shows one purchasable item and carries it from locked to unlocked. LoadData supplies the record
 * that the other methods read, and its unlock flag picks the look. A click applies an unlocked
 * item or opens an InfoWindowsCtrl window, which calls back into BuyYes or the video route. Both
 * routes meet in UnlockSuccess, which updates the record, the look and the listeners, then closes
 * the window.
 */
#include "src/game/ItemBuyButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/CoinPurchase.h"
#include "src/game/InfoWindowsCtrl.h"

namespace parkgame {

void ItemBuyButton::Describe(engine::TypeBuilder<ItemBuyButton>& t) {
    t.field("paintColor", &ItemBuyButton::paintColor)
        .field("button", &ItemBuyButton::button)
        .field("carlock", &ItemBuyButton::carlock)
        .field("needmoney", &ItemBuyButton::needmoney)
        .field("type", &ItemBuyButton::type)
        .op("OnClick", &ItemBuyButton::OnClick)
        .op("BuyYes", &ItemBuyButton::BuyYes)
        .op("UnlockSuccess", &ItemBuyButton::UnlockSuccess)
        .op("ClearDialog", &ItemBuyButton::ClearDialog);
}

void ItemBuyButton::Awake() {
    WatchAdButtonWithTwoStates::Awake();
    // The reward of a video is the item itself.
    OnReward.AddListener([this] { UnlockSuccess(); });
}

void ItemBuyButton::OnDestroy() {
    ClearDialog();
}

// A null item gets the locked look, but the price text and paint colour keep their former values,
// and OnClick then only plays its sound.
void ItemBuyButton::LoadData(std::shared_ptr<GDEItemData> item) {
    data = std::move(item);
    if (data && data->isunlcok()) {
        SetUnLock();
    } else {
        SetLock();
    }
}

void ItemBuyButton::ShowIcon() {
    if (!paintColor || !data) {
        return;
    }
    auto sprite = engine::Resources::Load<engine::Sprite>("Icon/" + data->icon());
    if (!sprite) {
        engine::Debug::LogError("ItemBuyButton: no icon Icon/" + data->icon(), gameObject());
    }
    // A missing sprite is logged and still assigned, so the button does not go on showing the icon
    // of an earlier item.
    paintColor->setSprite(sprite);
}

void ItemBuyButton::SetUnLock() {
    if (paintColor && data) {
        paintColor->color = data->paintcolor();
    }
    // For a wheel the white set here replaces the record's colour assigned just above, so the icon
    // is not tinted.
    if (type == ItemType::wheel) {
        ShowIcon();
        if (paintColor) {
            paintColor->color = engine::Color::white();
        }
    }
    if (button) {
        button->color = engine::Color::white();
    }
    WatchAdButtonWithTwoStates::ToggleActive(carlock ? carlock->gameObject() : nullptr, false);
}

void ItemBuyButton::SetLock() {
    if (type == ItemType::paint && paintColor && data) {
        engine::Color color = data->paintcolor();
        // A locked paint is drawn opaque whatever alpha its record holds; SetUnLock uses the
        // stored alpha.
        color.a = 1;
        paintColor->color = color;
    } else if (type == ItemType::wheel) {
        ShowIcon();
    }
    WatchAdButtonWithTwoStates::ToggleActive(carlock ? carlock->gameObject() : nullptr, true);
    if (needmoney && data) {
        needmoney->setText(std::to_string(data->money()));
    }
}

void ItemBuyButton::OnClick() {
    audiomanager::AudioManager::PlaySound("Menu_Click01");
    if (!data) {
        return;
    }
    if (data->isunlcok()) {
        ChangeData();
        return;
    }
    // The handle is kept so that ClearDialog can close the window; it is null when the window
    // could not be opened.
    infoWindow = InfoWindowsCtrl::AddWatchInfo(this, type == ItemType::paint ? "Do you wanna unlock this PAINT?"
                                                                             : "Do you wanna unlock this TYRE?");
}

void ItemBuyButton::ChangeData() {
    eventhub::EventHub::Default()->PostNotification(this, type == ItemType::paint ? "ChangeColor" : "ChangeWheel");
}

void ItemBuyButton::BuyYes() {
    // The flag is tested again because the window can still deliver a click after the item was
    // unlocked, and that click must not charge a second time.
    if (!data || data->isunlcok()) {
        return;
    }
    PayCoins("BuyYes", data->money(), [this] { UnlockSuccess(); });
}

// Runs after a coin payment or a video reward. The record is marked first, so listeners notified
// by ChangeData already find the item unlocked.
void ItemBuyButton::UnlockSuccess() {
    if (!data) {
        return;
    }
    data->setIsunlcok(true);
    engine::Debug::Log("ItemBuyButton: " + data->Key + " unlocked");
    SetUnLock();
    ChangeData();
    audiomanager::AudioManager::PlaySound("Buy");
    ClearDialog();
}

// Can be called with no window open, as OnDestroy does for a button that was never clicked.
void ItemBuyButton::ClearDialog() {
    if (infoWindow) {
        engine::Object::Destroy(infoWindow->gameObject());
    }
    infoWindow = nullptr;
}

} // namespace parkgame
