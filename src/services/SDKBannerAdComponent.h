#pragma once

#include "engine/core/EnumNames.h"
#include "src/services/BannerShowOptions.h"
#include "src/services/SDKComponent.h"

namespace parkgame {

// Asks for the ads banner while its object is enabled, with its position and size; with
// ForcePromotBanner the house banner takes the ads banner's place whenever one is ready.
class SDKBannerAdComponent : public SDKComponent {
    ENGINE_COMPONENT(SDKBannerAdComponent, SDKComponent)
public:
    enum class PromotBannerOption { None = 0, ForcePromotBanner = 1 };

    bool destroyToClose = false;
    PromotBannerOption promotBannerOption = PromotBannerOption::None;
    BannerShowOptions ShowOption{ads::BannerPosition::Top, PromotBannerType::SmartBanner};
    // Some component has already asked for the first banner load in this run.
    static inline bool hasInitAdmob = false;

    static void Describe(engine::TypeBuilder<SDKBannerAdComponent>& t);

    void Start() override { LoadBannerAd(); }
    void OnDisable() override { CloseBanner(); }
    void FreashData() override;

    void LoadBannerAd();
    void CloseBanner();
    bool isBannerAdReadyFlag() const;
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::SDKBannerAdComponent::PromotBannerOption,
                  {parkgame::SDKBannerAdComponent::PromotBannerOption::None, "None"},
                  {parkgame::SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner, "ForcePromotBanner"})
