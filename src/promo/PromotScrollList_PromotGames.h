#pragma once

#include "src/promo/PromotScrollList.h"

namespace parkgame {

// A list of the promoted games, all at once.
class PromotScrollList_PromotGames : public PromotScrollList {
    ENGINE_COMPONENT(PromotScrollList_PromotGames, PromotScrollList)
public:
    static void Describe(engine::TypeBuilder<PromotScrollList_PromotGames>&) {}

    void Init() override;
};

} // namespace parkgame
