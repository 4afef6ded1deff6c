/*
 * Declares the widget that plugs the interstitial readiness check and game choice into
 * PromotItem's refresh cycle.
 */
#pragma once

#include "src/promo/PromotItem.h"

namespace parkgame {

// The house interstitial.
class PromotInterstital : public PromotItem {
    ENGINE_COMPONENT(PromotInterstital, PromotItem)
public:
    bool IsPromotInfoReady() override;
    PromotGame GetPromotInfo(const PromotGame& cullItem) override;
};

} // namespace parkgame
