/*
 * Lists the light's colour and intensity by name for its type description.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("intensity", &Light::intensity);
}

} // namespace engine
