#pragma once

#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "src/promo/PromotBannerShowOptions.h"
#include "src/promo/PromotItem.h"

namespace parkgame {

// The house banner: a card laid out flush against the top or bottom edge, sized from the preset of its type
// for the screen's orientation.
class PromotBanner : public PromotItem {
    ENGINE_COMPONENT(PromotBanner, PromotItem)
public:
    struct PromotBannerSizePreset {
        PromotBannerType type = PromotBannerType::Banner;
        // Banner width as a share of the canvas reference width.
        float lengthRation = 0.6f;
        float heightPreset = 100;

        static const PromotBannerSizePreset* GetSizePreset(const std::vector<PromotBannerSizePreset>& list,
                                                           PromotBannerType type);
        engine::Vector2 GetBannerSize(float canvasWidth) const;

        template <class Builder> static void Describe(Builder& b) {
            b.field("type", &PromotBannerSizePreset::type)
                .field("lengthRation", &PromotBannerSizePreset::lengthRation)
                .field("heightPreset", &PromotBannerSizePreset::heightPreset);
        }
    };

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    PromotBannerType nowType = PromotBannerType::Banner;
    PromotBannerPosition nowPosition = PromotBannerPosition::Top;
    std::vector<PromotBannerSizePreset> bannerSizeLandscapePreset;
    std::vector<PromotBannerSizePreset> bannerSizePortraitPreset;

    static void Describe(engine::TypeBuilder<PromotBanner>& t);

    bool IsPromotInfoReady() override;
    PromotGame GetPromotInfo(const PromotGame& cullItem) override;

    engine::CanvasScaler* canvasScaler();
    const std::vector<PromotBannerSizePreset>& bannerSizePreset() const;
    void FreshLayout();
    void SetToTargetLayout(PromotBannerType type, PromotBannerPosition position);
    static PromotBanner* Load(engine::Ref<PromotBanner>& banner, PromotBannerType type, PromotBannerPosition position);
};

} // namespace parkgame
