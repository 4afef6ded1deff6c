/*
 * Batches once, at Start, so objects added below later are not in that call.
 */
#include "src/game/BatchScene.h"

#include "engine/render/StaticBatchingUtility.h"

namespace parkgame {

void BatchScene::Start() {
    engine::StaticBatchingUtility::Combine(gameObject());
}

} // namespace parkgame
