#include "src/game/GarbageCleator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/game/SnowClearer.h"

namespace parkgame {

void GarbageCleator::Start() {
    snowClearer = GetComponentInParent<SnowClearer>();
}

void GarbageCleator::OnTriggerEnter(engine::Collider* other) {
    if (!snowClearer || !snowClearer->playParticlesFlag || other == nullptr || !other->CompareTag("Garbage")) {
        return;
    }
    engine::GameObject* piece = other->gameObject();
    // The piece goes at the end of the frame; untagged, a second brush collider touching it in the
    // same step does not count it again.
    piece->setTag("Untagged");
    piece->SendMessageUpwards("SubOne", {}, engine::SendMessageOptions::DontRequireReceiver);
    Destroy(piece);
}

} // namespace parkgame
