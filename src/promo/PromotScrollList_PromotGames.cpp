/*
 * Starts the request for promoted games when the list is initialised, unless one is already under
 * way, and has the answer delivered to `SetInfos`.
 */
#include "src/promo/PromotScrollList_PromotGames.h"

#include "src/promo/PromotDebug.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

void PromotScrollList_PromotGames::Init() {
    PromotScrollList::Init();
    if (InRequesting()) {
        PromotDebug::Log("In Requesting");
        return;
    }
    if (VelmoriaManagers* manager = VelmoriaManagers::Instance()) {
        request = manager->GetPromotGameInfos(gameObject(), Answer(&PromotScrollList::SetInfos));
    }
}

} // namespace parkgame
