/*
 * Registers the walking route's points under the name "list".
 */
#include "src/game/BusRoadInfo.h"

namespace parkgame {

void BusRoadInfo::Describe(engine::TypeBuilder<BusRoadInfo>& t) {
    t.field("list", &BusRoadInfo::list);
}

} // namespace parkgame
