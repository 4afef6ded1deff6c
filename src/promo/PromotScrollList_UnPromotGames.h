#pragma once

#include "src/promo/PromotScrollList.h"

namespace parkgame {

// A list of the publisher's other games, a page at a time; `LoadNextPage` asks for the next one.
class PromotScrollList_UnPromotGames : public PromotScrollList {
    ENGINE_COMPONENT(PromotScrollList_UnPromotGames, PromotScrollList)
public:
    static void Describe(engine::TypeBuilder<PromotScrollList_UnPromotGames>&) {}

    void Init() override;
    void LoadNextPage() override;

private:
    void Ask(int startIndex);
};

} // namespace parkgame
