/*
 * Answers questions about the touched collider by forwarding to it, giving null when the reference
 * is empty, and hands out contacts by checked index.
 */
#include "engine/physics/Collision.h"

#include <stdexcept>

#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* Collision::rigidbody() const {
    return other_ ? other_->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
    return other_ ? other_->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    return other_ ? other_->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    // Valid indices run from 0 to contactCount() - 1, so a collision without contacts throws for
    // any index.
    if (index < 0 || index >= contactCount()) {
        throw std::out_of_range("Contact " + std::to_string(index) + " of a collision with " +
                                std::to_string(contactCount()) + " contacts");
    }
    return contacts_[index];
}

} // namespace engine
