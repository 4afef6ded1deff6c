/*
 * Makes one show-or-hide decision per element and hides by zero scale, which leaves the object
 * active. Two preferences named from saveKey hold the progress, so elements with the same key
 * share one schedule.
 */
#include "src/services/PlentaItemShowCtrl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vectors.h"
#include "engine/platform/Random.h"
#include "engine/prefs/Prefs.h"

namespace parkgame {

void PlentaItemShowCtrl::Describe(engine::TypeBuilder<PlentaItemShowCtrl>& t) {
    t.field("showChangce", &PlentaItemShowCtrl::showChangce)
        .field("showCount", &PlentaItemShowCtrl::showCount)
        .field("saveKey", &PlentaItemShowCtrl::saveKey);
}

bool PlentaItemShowCtrl::DrawShow(float draw) {
    // A failed draw leaves the schedule where it was.
    if (draw > showChangce) {
        return false;
    }
    if (showCount.empty()) {
        return true;
    }
    const std::string countKey = saveKey + "Timse";
    const std::string indexKey = saveKey + "Index";
    const int count = engine::Prefs::GetInt(countKey);
    const int index = engine::Prefs::GetInt(indexKey);
    // A schedule shortened since the position was saved repeats its last entry.
    const int last = static_cast<int>(showCount.size()) - 1;
    const int entry = showCount[static_cast<std::size_t>(std::clamp(index, 0, last))];
    // With showCount {2, 0}, two creations stay hidden while the count goes 0, 1, 2; the third
    // shows and moves to entry 0, after which every creation that passes the draw shows.
    if (count < entry) {
        engine::Prefs::SetInt(countKey, count + 1);
        return false;
    }
    engine::Prefs::SetInt(countKey, 0);
    if (index + 1 <= last) {
        engine::Prefs::SetInt(indexKey, index + 1);
    }
    return true;
}

void PlentaItemShowCtrl::Awake() {
    if (!DrawShow(engine::Random::value())) {
        gameObject()->transform()->setLocalScale(engine::Vectors::zero());
    }
}

} // namespace parkgame
