#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// Combines the static meshes below it for batching when it starts.
class BatchScene : public engine::Behaviour {
    ENGINE_COMPONENT(BatchScene, engine::Behaviour)
public:
    void Start() override;
};

} // namespace parkgame
