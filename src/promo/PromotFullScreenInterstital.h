/*
 * Declares the widget that overrides the base's readiness check and game choice for full-screen
 * interstitials, leaving the refresh timing to PromotItem.
 */
#pragma once

#include "src/promo/PromotItem.h"

namespace parkgame {

// The full-screen house interstitial.
class PromotFullScreenInterstital : public PromotItem {
    ENGINE_COMPONENT(PromotFullScreenInterstital, PromotItem)
public:
    bool IsPromotInfoReady() override;
    PromotGame GetPromotInfo(const PromotGame& cullItem) override;
};

} // namespace parkgame
