#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"
#include "src/services/IronSourceAdsManagers.h"
#include "src/services/SDKComponent.h"
#include "src/tools/sdktest/ScrollableText.h"

namespace parkgame {

// The ads test panel: its toggles and buttons drive the ads wrapper and the SDK hub, and while it is enabled
// the wrapper's log lines also go to its console.
class AdsTestDemo : public SDKComponent {
    ENGINE_COMPONENT(AdsTestDemo, SDKComponent)
public:
    engine::Ref<ScrollableText> console;
    engine::Ref<IronSourceAdsManagers> manager;
    engine::Ref<engine::Toggle> ironsourceDebugLog;
    engine::Ref<engine::Toggle> autoRefetch;
    engine::Ref<engine::Toggle> showHouseadWhileNoAds;

    static void Describe(engine::TypeBuilder<AdsTestDemo>& t);

    void ToggleIronSourceDebug(bool flag);
    void ToggleAutoFetch(bool flag);
    void ToggleShowHouseAdsWhileNoInterstitialAd(bool flag);
    void ValidateIntegration();
    void ShowBannerAd();
    void DisplayBanenrWithoutLoad();
    void LoadBannerAd(bool hide);
    void HideBannerAd();
    void DestoryBanner();
    void FetchAds();
    void ShowInterstitialAd();
    void ShowInterstitialHouseAd();
    void ShowRewardVideo();
    void OnRewardAdCompleted() override;
    void Append(std::string_view text);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    IronSourceAdsManagers* Manager();

    // The wrapper the panel listens to, and its listener there.
    engine::Ref<IronSourceAdsManagers> listened_;
    engine::ListenerId listener_ = 0;
};

} // namespace parkgame
