/*
 * Passes the given fill amount to the bar image, if one is set.
 */
#include "src/game/ParkInfo.h"

namespace parkgame {

void ParkInfo::Describe(engine::TypeBuilder<ParkInfo>& t) {
    t.field("bar", &ParkInfo::bar);
}

void ParkInfo::SetBar(float t) {
    if (bar) {
        bar->setFillAmount(t);
    }
}

} // namespace parkgame
