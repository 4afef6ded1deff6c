#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/SDKBannerAdComponent.h"
#include "src/ui/DropDownItem.h"

namespace parkgame::Velmoria {

// Works the cross-promotion library by hand: the platform and bundle id the server is asked with, the SDK
// banner's size and position, the installed-games switch, the more-games panel, a house interstitial and a
// typed mail link.
class VelmoriaDemo : public engine::Behaviour {
    ENGINE_COMPONENT_NAMED(VelmoriaDemo, engine::Behaviour, "Velmoria.VelmoriaDemo")
public:
    static constexpr float initItemsDelay = 1;

    engine::Ref<engine::InputField> startHead;
    engine::Ref<engine::InputField> targetEmail;
    engine::Ref<DropDownItem> bundleDrowDown;
    engine::Ref<engine::InputField> bundleInput;
    engine::Ref<DropDownItem> platform;
    engine::Ref<VelmoriaManagers> manager;
    engine::Ref<DropDownItem> bannerType;
    engine::Ref<DropDownItem> bannerPosition;
    engine::Ref<SDKBannerAdComponent> bannerAdItem;
    engine::Ref<engine::Toggle> CullInstallFlagToggle;

    static void Describe(engine::TypeBuilder<VelmoriaDemo>& t);

    void InitItems();
    void ChangePlatform(DropDownItem* dropDown);
    void ChangeBundle(DropDownItem* dropDown);
    void ChangeBundle(const std::string& bundle);
    void Init();
    void AddBundle();
    void ChangeBannerType(DropDownItem* dropDown);
    void ChangeBannerPosition(DropDownItem* dropDown);
    void CheckReload();
    void HideBannerAd();
    void ShowBannerAd();
    void MoreGamesList_InitWithCheckTimeout();
    void MoreGameList_ShowWithDelay();
    void MoreGameList_ShowAndCheck(bool forceTimeOut);
    void ShowTip(const std::string& info);
    void ShowInterstitialAds();
    // Opens only mail and https links; any other address is logged and refused.
    void SendEmail();

    void Start() override;

private:
    // The panel, made on first use; empty, with an error, when there is none.
    engine::Ref<PromotMoreGamesList> CheckMoreGamesList();
};

} // namespace parkgame::Velmoria
