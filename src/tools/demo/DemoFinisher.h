#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// The end of a demo scene: reports where it is and quits after a while.
class DemoFinisher : public engine::Behaviour {
    ENGINE_COMPONENT(DemoFinisher, engine::Behaviour)
public:
    float quitAfter = 1;

    static void Describe(engine::TypeBuilder<DemoFinisher>& t) {
        t.field("quitAfter", &DemoFinisher::quitAfter).op("Quit", &DemoFinisher::Quit);
    }

    void Start() override;
    void Quit();
};

} // namespace parkgame
