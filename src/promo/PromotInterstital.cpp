/*
 * Answers the base widget's readiness check and game request from the manager's interstitial
 * calls; while there is no manager the answers are false and null.
 */
#include "src/promo/PromotInterstital.h"

#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

bool PromotInterstital::IsPromotInfoReady() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr && manager->IsPromotInterstitialReady();
}

PromotGame PromotInterstital::GetPromotInfo(const PromotGame& cullItem) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr ? manager->GetPromotInterstitialInfo(true, cullItem) : nullptr;
}

} // namespace parkgame
