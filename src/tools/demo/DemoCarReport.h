#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// The car demo's report: every so often, where the car on its object is and how fast it drives.
class DemoCarReport : public engine::Behaviour {
    ENGINE_COMPONENT(DemoCarReport, engine::Behaviour)
public:
    float reportEvery = 2;

    static void Describe(engine::TypeBuilder<DemoCarReport>& t) { t.field("reportEvery", &DemoCarReport::reportEvery); }

    void Update() override;

private:
    float sinceReport_ = 0;
};

} // namespace parkgame
