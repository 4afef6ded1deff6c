#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// The car demo's gate: a trigger that reports what drives into it and out of it.
class DemoGate : public engine::Behaviour {
    ENGINE_COMPONENT(DemoGate, engine::Behaviour)
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

} // namespace parkgame
