/*
 * Fills the list piece by piece: `Init` empties it and asks from index 0, and `LoadNextPage` asks
 * again until `hasLoadAllContent` is set, with answers going to `AddInfos`.
 */
#include "src/promo/PromotScrollList_UnPromotGames.h"

#include "src/promo/PromotDebug.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

void PromotScrollList_UnPromotGames::Init() {
    PromotScrollList::Init();
    if (InRequesting()) {
        PromotDebug::Log("In Requesting");
        return;
    }
    infos.clear();
    Ask(0);
}

void PromotScrollList_UnPromotGames::LoadNextPage() {
    if (!hasLoadAllContent) {
        if (InRequesting()) {
            PromotDebug::Log("In Requesting");
        } else {
            // The current count is the next start index: with a count of 20, the request starts at
            // 20.
            Ask(count());
        }
    }
    UpdateScrollSizeState();
}

void PromotScrollList_UnPromotGames::Ask(int startIndex) {
    if (VelmoriaManagers* manager = VelmoriaManagers::Instance()) {
        request = manager->GetUnPromotGameInfos(gameObject(), Answer(&PromotScrollList::AddInfos), startIndex);
    }
}

} // namespace parkgame
