#pragma once

#include "src/promo/PromotItem.h"

namespace parkgame {

// A video item placed in a scene.
class PromotVideo : public PromotItem {
    ENGINE_COMPONENT(PromotVideo, PromotItem)
public:
    bool IsPromotInfoReady() override;
    PromotGame GetPromotInfo(const PromotGame& cullItem) override;
};

} // namespace parkgame
