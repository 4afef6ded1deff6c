#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "src/services/SDKBannerAdComponent.h"
#include "src/ui/DropDownItem.h"

namespace parkgame {

// Drop-downs that change the size, the position and the house-banner option of one banner component and
// reload its banner. Each kind may have several drop-downs; a change in one selects the value in all.
class SDKBannarTest : public engine::Behaviour {
    ENGINE_COMPONENT(SDKBannarTest, engine::Behaviour)
public:
    engine::Ref<SDKBannerAdComponent> admobBannerLoader;
    std::vector<engine::Ref<DropDownItem>> bannerSizeTypeItemList;
    std::vector<engine::Ref<DropDownItem>> positionTypeItemList;
    std::vector<engine::Ref<DropDownItem>> bannerPromotOptionTypeItemList;

    static void Describe(engine::TypeBuilder<SDKBannarTest>& t);

    void ChangeAdmobBannerSizeType(DropDownItem* item);
    void ChangeLayoutPosition(DropDownItem* item);
    void ChangeAdmobBannerPromotOptionType(DropDownItem* item);
    void CloseBannerAd();
    void ShowBannerAd();

    // Fills the drop-downs with the banner's values and listens to them.
    void Start() override;
};

} // namespace parkgame
