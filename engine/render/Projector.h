#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// A projector (a lamp's pool of light on the road) as state: only its switch, `enabled`, is kept.
class Projector : public Behaviour {
    ENGINE_COMPONENT(Projector, Behaviour)
};

} // namespace engine
