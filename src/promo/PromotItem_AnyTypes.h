#pragma once

#include <memory>
#include <vector>

#include "src/promo/PromotItem.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

// A widget for any set of resource types; the manager attaches the ready group of those types to `targetGroup`.
class PromotItem_UnSpecialItem : public PromotItem {
    ENGINE_COMPONENT(PromotItem_UnSpecialItem, PromotItem)
public:
    std::vector<PromotResourceType> resourceTypes;
    std::shared_ptr<PromotResourceReadyInfo> targetGroup;

    static void Describe(engine::TypeBuilder<PromotItem_UnSpecialItem>& t) {
        t.field("resourceTypes", &PromotItem_UnSpecialItem::resourceTypes);
    }

    bool IsPromotInfoReady() override;
    PromotGame GetPromotInfo(const PromotGame& cullItem) override;
};

} // namespace parkgame
