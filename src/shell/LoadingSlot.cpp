/*
 * Prepares the gauge once, then passes it the current `value` of Loading each frame.
 */
#include "src/shell/LoadingSlot.h"

namespace parkgame {

void LoadingSlot::Start() {
    if (targetSlot) {
        targetSlot->Init(1, 0);
    }
}

void LoadingSlot::Update() {
    if (targetLoading && targetSlot) {
        targetSlot->FreshInfo(targetLoading->value, true);
    }
}

} // namespace parkgame
