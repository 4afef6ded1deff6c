#pragma once

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GDEItemData.h"
#include "src/services/WatchAdButtonWithTwoStates.h"

namespace parkgame {

class InfoWindowsCtrl;

// One paint or wheel of the garage's rows: applies an unlocked item, and opens the unlock window of a
// locked one, whose coin and video ways end in UnlockSuccess.
class ItemBuyButton : public WatchAdButtonWithTwoStates {
    ENGINE_COMPONENT(ItemBuyButton, WatchAdButtonWithTwoStates)
public:
    enum class ItemType : std::int32_t { wheel = 0, paint = 1 };

    engine::Ref<engine::Image> paintColor;
    engine::Ref<engine::Image> button;
    engine::Ref<engine::Image> carlock;
    engine::Ref<engine::Text> needmoney;
    std::shared_ptr<GDEItemData> data;
    ItemType type = ItemType::wheel;
    // The unlock window this button opened; a weak handle, so a window outliving the button finds it gone.
    engine::Ref<InfoWindowsCtrl> infoWindow;

    static void Describe(engine::TypeBuilder<ItemBuyButton>& t);

    void LoadData(std::shared_ptr<GDEItemData> item);
    void SetLock();
    void SetUnLock();
    void OnClick();
    void ChangeData();
    void BuyYes();
    void UnlockSuccess();
    void ClearDialog();

    void Awake() override;
    // A window left open by a destroyed button closes with it.
    void OnDestroy() override;

private:
    void ShowIcon();
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::ItemBuyButton::ItemType, {parkgame::ItemBuyButton::ItemType::wheel, "wheel"},
                  {parkgame::ItemBuyButton::ItemType::paint, "paint"})
