#pragma once

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace parkgame {

// A page number and a page count, set by the screen that owns the pages.
class PageSelect : public engine::Behaviour {
    ENGINE_COMPONENT(PageSelect, engine::Behaviour)
public:
    int nowPage = 0;
    int maxPage = 5;

    static void Describe(engine::TypeBuilder<PageSelect>& t) {
        t.field("nowPage", &PageSelect::nowPage).field("maxPage", &PageSelect::maxPage);
    }

    // The page kept within 0 .. maxPage - 1; a pager without pages stays at page 0.
    void ClampPage() { nowPage = maxPage <= 0 ? 0 : std::clamp(nowPage, 0, maxPage - 1); }
};

} // namespace parkgame
