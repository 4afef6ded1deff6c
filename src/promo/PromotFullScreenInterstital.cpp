/*
 * Forwards the base widget's two questions, whether a game is ready and which one to show, to the
 * manager's full-screen interstitial calls; with no manager it answers false and null.
 */
#include "src/promo/PromotFullScreenInterstital.h"

#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

bool PromotFullScreenInterstital::IsPromotInfoReady() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr && manager->IsPromotFullScreenInterstitialReady();
}

PromotGame PromotFullScreenInterstital::GetPromotInfo(const PromotGame& cullItem) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr ? manager->GetPromotFullScreenInterstitialInfo(true, cullItem) : nullptr;
}

} // namespace parkgame
