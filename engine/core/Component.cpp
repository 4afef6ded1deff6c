/*
 * Passes name, tag and message calls on to the owning game object, so gameObject_ must be set
 * before any of them is used, and setName renames the whole object. Behaviour adds an enabled flag
 * and tells World when a change of it has to take effect.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info = TypeRegistry::RegisterRoot();
    return info;
}

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
void Component::setName(std::string name) {
    gameObject_->setName(std::move(name));
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SendMessage(std::string_view operation, const Value& argument, SendMessageOptions options) const {
    gameObject_->SendMessage(operation, argument, options);
}

void Component::SendMessageUpwards(std::string_view operation, const Value& argument,
                                   SendMessageOptions options) const {
    gameObject_->SendMessageUpwards(operation, argument, options);
}

void Component::BroadcastMessage(std::string_view operation, const Value& argument, SendMessageOptions options) const {
    gameObject_->BroadcastMessage(operation, argument, options);
}

void Behaviour::setEnabled(bool enabled) {
    // Setting the value it already has stops here, so World is not told twice about the same
    // state.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    World& world = World::Get();
    if (enabled) {
        // A behaviour not yet awoken, or on an inactive object, just stores the flag; disabling
        // goes to World whatever the state.
        if (awoken() && gameObject()->activeInHierarchy()) {
            world.EnableComponent(*this);
        }
    } else {
        world.DisableComponent(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject()->activeInHierarchy();
}

} // namespace engine
