/*
 * Changes one coordinate by reading the whole world position and writing it back; the component
 * must not be null.
 */
#include "src/services/PlentaComponentEx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace parkgame {

void PlentaComponentEx::SetPX(SDKComponent* component, float x) {
    engine::Transform* transform = component->gameObject()->transform();
    engine::Vector3 position = transform->position();
    position.x = x;
    transform->setPosition(position);
}

} // namespace parkgame
