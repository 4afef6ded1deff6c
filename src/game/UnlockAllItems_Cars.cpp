#include "src/game/UnlockAllItems_Cars.h"

namespace parkgame {

void UnlockAllItems_Cars::UnlockAllSuccess() {
    UnlockAllItems_LimitGood<GDECarData>::UnlockAllSuccess();
}

} // namespace parkgame
