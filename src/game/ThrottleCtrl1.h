#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Toggle.h"

namespace parkgame {

// The pedal: pressed, it drives its virtual axis forward or, with the gear toggle off, backward;
// released, it lets go.
class ThrottleCtrl1 : public engine::Behaviour {
    ENGINE_COMPONENT(ThrottleCtrl1, engine::Behaviour)
public:
    engine::Ref<engine::Toggle> gears;
    std::string Name;

    static void Describe(engine::TypeBuilder<ThrottleCtrl1>& t);

    void OnThrottleDown();
    void OnThrottleUp();
};

} // namespace parkgame
