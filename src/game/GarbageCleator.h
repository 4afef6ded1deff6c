#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

class SnowClearer;

// The brush's trigger: while the cleaner clears, every piece tagged "Garbage" it touches counts down
// its area and is removed.
class GarbageCleator : public engine::Behaviour {
    ENGINE_COMPONENT(GarbageCleator, engine::Behaviour)
public:
    engine::Ref<SnowClearer> snowClearer;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace parkgame
