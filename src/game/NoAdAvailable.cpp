/*
 * Hands the clicked object to InfoWindowsCtrl, which gets the tip shown.
 */
#include "src/game/NoAdAvailable.h"

#include "src/game/InfoWindowsCtrl.h"

namespace parkgame {

void NoAdAvailable::OnClickNoAvailableVideo() {
    InfoWindowsCtrl::AddInternectConnectInfo(gameObject());
}

} // namespace parkgame
