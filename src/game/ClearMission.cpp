/*
 * Counts down the remaining pieces and, at zero, posts one notification and destroys its own
 * object.
 */
#include "src/game/ClearMission.h"

#include "engine/core/GameObject.h"
#include "packages/eventhub/EventHub.h"

namespace parkgame {

void ClearMission::Describe(engine::TypeBuilder<ClearMission>& t) {
    t.field("number", &ClearMission::number).op("SubOne", &ClearMission::SubOne);
}

void ClearMission::SubOne() {
    if (done_) {
        return;
    }
    number -= 1;
    if (number > 0) {
        return;
    }
    // Set before the notification, so a further SubOne call, even from a listener, returns at
    // once.
    done_ = true;
    eventhub::EventHub::Default()->PostNotification(this, "BusPeopleGoInOver");
    Destroy(gameObject());
}

} // namespace parkgame
