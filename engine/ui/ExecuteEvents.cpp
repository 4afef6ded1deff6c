/*
 * Runs handlers through the world's guarded call, and turns away destroyed components and inactive
 * or disabled behaviours.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/core/World.h"

namespace engine {

void detail::CallEventHandler(Component& component, const std::function<void()>& call) {
    World::Get().CallGuarded(&component, call);
}

bool detail::TakesEvents(const Component& component) {
    // The cast is null for a component that has no enabled state.
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return !component.destroyed() && (behaviour == nullptr || behaviour->isActiveAndEnabled());
}

} // namespace engine
