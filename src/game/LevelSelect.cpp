/*
 * Fills the level selection screen from the level records. Start sets up the pager from the number
 * of keys and the player's current level, has the list maker create the icons, then gives each
 * icon its number, stars and lock state. The order of the keys defines the level numbers, the
 * first key being level 1.
 */
#include "src/game/LevelSelect.h"

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/GDELevelDataData.h"
#include "src/game/LevelIcon.h"
#include "src/game/Main.h"
#include "src/shell/Loading.h"

namespace parkgame {

void LevelSelect::Describe(engine::TypeBuilder<LevelSelect>& t) {
    t.field("maker", &LevelSelect::maker).field("pageSelect", &LevelSelect::pageSelect).op("Back", &LevelSelect::Back);
}

void LevelSelect::Back() {
    Loading::LoadScene("Garage", "Loading");
}

void LevelSelect::Start() {
    if (!maker || !pageSelect) {
        engine::Debug::LogError("LevelSelect: the list maker or the pager is not set", gameObject());
        return;
    }
    const std::vector<std::string> keys = GDEDataExtensions::GetKeysList<GDELevelDataData>();
    if (keys.empty()) {
        // Without a level there is nothing to pick: the templates stay hidden instead of showing a blank icon.
        engine::Debug::LogError("LevelSelect: the game data holds no level", gameObject());
        for (engine::GameObject* object : {maker->copyLevel.get(), maker->pagebg.get()}) {
            if (object != nullptr) {
                object->SetActive(false);
            }
        }
        pageSelect->maxPage = 0;
        pageSelect->nowPage = 0;
        return;
    }
    const int perPage = maker->GetPageCountPer();
    // Rounds up so that a partly filled page counts: 31 levels at 10 per page make 4 pages. The
    // lower bound of 1 avoids dividing by zero when the grid has no tiles.
    pageSelect->maxPage =
        static_cast<int>(std::ceil(static_cast<float>(keys.size()) / static_cast<float>(std::max(1, perPage))));
    pageSelect->nowPage = maker->GetLevelPage(Main::Sington()->GetUserData()->nowlevel());
    // Needs both values set above; the stored level may lie beyond the levels that now exist.
    pageSelect->ClampPage();
    std::vector<engine::Ref<engine::GameObject>>& icons = maker->MakeList(static_cast<int>(keys.size()));
    // Bounded by both sizes, because the maker may return fewer icons than there are keys.
    for (std::size_t index = 0; index < icons.size() && index < keys.size(); ++index) {
        auto* icon = icons[index] ? icons[index]->GetComponent<LevelIcon>() : nullptr;
        if (icon == nullptr) {
            continue;
        }
        std::shared_ptr<GDELevelDataData> record = GDEDataExtensions::TryGetCustom<GDELevelDataData>(keys[index]);
        // Number and stars go in before SetUnLock, which reads them to draw the icon.
        icon->level = static_cast<int>(index) + 1;
        icon->starCount = record ? record->nowStars() : 0;
        // A key whose record cannot be read is shown as a locked level.
        if (record && record->isunlcok()) {
            icon->SetUnLock();
        } else {
            icon->SetLock();
        }
    }
}

} // namespace parkgame
