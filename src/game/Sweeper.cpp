/*
 * Sends each touched piece of garbage gliding for half a second to a random spot on the line
 * between the two targets.
 */
#include "src/game/Sweeper.h"

#include "engine/core/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "packages/tween/TransformTweens.h"

namespace parkgame {

void Sweeper::Describe(engine::TypeBuilder<Sweeper>& t) {
    t.field("target0", &Sweeper::target0).field("target1", &Sweeper::target1);
}

void Sweeper::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Garbage") || !target0 || !target1) {
        return;
    }
    const float along = engine::Random::Range(0.0f, 1.0f);
    // At 0.25, for example, the piece lands a quarter of the way from the first target to the
    // second.
    const engine::Vector3 landing = engine::Vectors::Lerp(target0->position(), target1->position(), along);
    tween::Move(other->transform(), landing, 0.5f).SetEase(tween::Ease::OutExpo);
}

} // namespace parkgame
