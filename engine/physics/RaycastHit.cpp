/*
 * Finds the body and the transform of a hit from its collider alone; a hit without a collider
 * gives null for both.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) {
        return body->transform();
    }
    return collider ? collider->transform() : nullptr;
}

} // namespace engine
