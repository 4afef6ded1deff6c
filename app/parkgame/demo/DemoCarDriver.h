#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// The car demo's driver: feeds the car controller on its object from the device's axes ("Vertical"
// the throttle, "Horizontal" the steering, "Jump" the hand brake) and reports where the car is.
class DemoCarDriver : public engine::Behaviour {
    ENGINE_COMPONENT(DemoCarDriver, engine::Behaviour)
public:
    float reportEvery = 2;

    static void Describe(engine::TypeBuilder<DemoCarDriver>& t) { t.field("reportEvery", &DemoCarDriver::reportEvery); }

    void Update() override;

private:
    float sinceReport_ = 0;
};

} // namespace parkgame
