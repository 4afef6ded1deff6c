/*
 * Clones an icon template into a paged grid, with optional page backgrounds. MakeList creates the
 * objects and then calls FreashPosition, which derives each icon's place purely from its index in
 * `list`. It runs from Awake when `autoMaker` is set, or when another class calls it. The
 * templates are destroyed afterwards, so the list is meant to be built once.
 */
#include "src/game/LevelListMaker.h"

#include <string>

#include "engine/ui/RectTransform.h"

namespace parkgame {

namespace {

// Upper bound on the icons made by one MakeList call, however large the requested number.
constexpr int kMostIcons = 1000000;

void Place(engine::GameObject& object, engine::Vector2 position) {
    if (auto* rect = engine::RectTransform::Of(object.transform())) {
        rect->setAnchoredPosition(position);
    }
}

} // namespace

void LevelListMaker::Describe(engine::TypeBuilder<LevelListMaker>& t) {
    t.field("copyLevel", &LevelListMaker::copyLevel)
        .field("pagebg", &LevelListMaker::pagebg)
        .field("tileX", &LevelListMaker::tileX)
        .field("tileY", &LevelListMaker::tileY)
        .field("tileXDistance", &LevelListMaker::tileXDistance)
        .field("tileYDistance", &LevelListMaker::tileYDistance)
        .field("pageDistance", &LevelListMaker::pageDistance)
        .field("makeNumber", &LevelListMaker::makeNumber)
        .field("positionOffset", &LevelListMaker::positionOffset)
        .field("useYDir", &LevelListMaker::useYDir)
        .field("autoMaker", &LevelListMaker::autoMaker)
        .field("freashPosition", &LevelListMaker::freashPosition);
}

void LevelListMaker::Awake() {
    if (autoMaker) {
        MakeList(makeNumber);
    }
}

void LevelListMaker::Update() {
    // Repeats the layout every frame while the flag is set, so changed distances or offsets take
    // effect on existing icons; backgrounds are not moved.
    if (freashPosition && !list.empty()) {
        FreashPosition();
    }
}

int LevelListMaker::GetLevelPage(int nowlevel) const {
    const int perPage = GetPageCountPer();
    // Levels count from 1 and pages from 0: with 10 icons per page, level 10 gives 9 / 10 = 0 and
    // level 11 gives 10 / 10 = 1. A grid without tiles yields page 0.
    return perPage <= 0 ? 0 : (nowlevel - 1) / perPage;
}

engine::Ref<engine::GameObject> LevelListMaker::CloneUnderParent(const engine::GameObject& original,
                                                                 const std::string& name) {
    engine::Ref<engine::GameObject> copy =
        engine::Object::Instantiate(&original, original.transform()->parent(), false);
    copy->transform()->setLocalScale(original.transform()->localScale());
    copy->setName(name);
    return copy;
}

std::vector<engine::Ref<engine::GameObject>>& LevelListMaker::MakeList(int number) {
    list.clear();
    if (!copyLevel) {
        return list;
    }
    const int perPage = GetPageCountPer();
    int page = 0;
    for (int index = 0; index < kMostIcons; ++index) {
        list.push_back(CloneUnderParent(*copyLevel, copyLevel->name() + "_" + std::to_string(index)));
        // Tested before the background step, so a last page that is exactly full does not bring an
        // empty page's background after it.
        if (index + 1 >= number) {
            break;
        }
        // With 10 per page, index 0 makes background 0, and index 9 gives 10 / 10 = 1 and makes
        // background 1 just before the first icon of that page.
        if (pagebg && perPage > 0 && (index + 1) / perPage == page) {
            engine::Ref<engine::GameObject> background =
                CloneUnderParent(*pagebg, pagebg->name() + "_" + std::to_string(page));
            const float along = pageDistance * static_cast<float>(page);
            Place(*background, useYDir ? engine::Vector2{0, along} : engine::Vector2{along, 0});
            // Puts the background ahead of the icons in sibling order.
            background->transform()->SetAsFirstSibling();
            ++page;
        }
    }
    FreashPosition();
    engine::Object::Destroy(copyLevel.get());
    if (pagebg) {
        engine::Object::Destroy(pagebg.get());
    }
    return list;
}

// Fills column by column, then row by row, then page by page. With the default sizes index 17 is
// page 1, row 1, column 2, so it lands at (1300, 10), or at (20, 1290) with `useYDir`, plus
// `positionOffset`.
void LevelListMaker::FreashPosition() {
    std::size_t next = 0;
    for (int page = 0; next < list.size(); ++page) {
        for (int row = 0; row < tileY && next < list.size(); ++row) {
            for (int column = 0; column < tileX && next < list.size(); ++column) {
                const float along = pageDistance * static_cast<float>(page);
                const float x = tileXDistance * static_cast<float>(column);
                const float y = tileYDistance * static_cast<float>(row);
                // The index advances even when the icon is gone, so its slot stays empty and the
                // others keep their places.
                engine::GameObject* icon = list[next++].get();
                if (icon != nullptr) {
                    Place(*icon,
                          positionOffset + (useYDir ? engine::Vector2{x, along + y} : engine::Vector2{along + x, y}));
                }
            }
        }
        // Without tiles the inner loops never advance `next`, and the page loop would not end.
        if (tileX <= 0 || tileY <= 0) {
            return;
        }
    }
}

} // namespace parkgame
