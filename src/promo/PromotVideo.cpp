/*
 * Answers a scene item's questions about its video from the manager's stored instance; without a
 * manager the item is not ready and gets no game.
 */
#include "src/promo/PromotVideo.h"

#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

bool PromotVideo::IsPromotInfoReady() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr && manager->IsPromotVideoReady();
}

PromotGame PromotVideo::GetPromotInfo(const PromotGame& cullItem) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr ? manager->GetPromotVideoInfo(true, cullItem) : nullptr;
}

} // namespace parkgame
