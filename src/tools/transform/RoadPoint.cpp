/*
 * Destroys the markers' objects at start and joins two markers that touch.
 */
#include "src/tools/transform/RoadPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace parkgame {

void RoadPoint::Start() {
    engine::Object::Destroy(gameObject());
}

void RoadPoint::OnTriggerEnter(engine::Collider* other) {
    if (next || other == nullptr) {
        return;
    }
    auto* point = other->GetComponent<RoadPoint>();
    if (point == nullptr) {
        return;
    }
    // Read before the other object is destroyed; it may be empty, and then a later touch can still
    // fill it.
    next = point->next;
    engine::Object::Destroy(other->gameObject());
}

} // namespace parkgame
