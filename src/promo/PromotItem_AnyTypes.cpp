/*
 * Answers the base widget's two questions for a configurable set of resource types; both calls
 * hand the manager the same targetGroup, and no manager means false and null.
 */
#include "src/promo/PromotItem_AnyTypes.h"

namespace parkgame {

bool PromotItem_UnSpecialItem::IsPromotInfoReady() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr && manager->IsPromotResourceReady(targetGroup, resourceTypes);
}

PromotGame PromotItem_UnSpecialItem::GetPromotInfo(const PromotGame& cullItem) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr ? manager->GetPromotResourceInfo(targetGroup, true, resourceTypes, cullItem) : nullptr;
}

} // namespace parkgame
