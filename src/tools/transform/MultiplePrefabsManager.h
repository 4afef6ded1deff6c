#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// Marks the object the scene editor's multiple-template tool works on; it has no settings.
class MultiplePrefabsManager : public engine::Behaviour {
    ENGINE_COMPONENT(MultiplePrefabsManager, engine::Behaviour)
};

} // namespace parkgame
