#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Toggle.h"

namespace parkgame {

// The pedal: pressed, it drives its virtual axis forward or, with the gear toggle off, backward;
// released, it lets go. It sits on the pedal's image and hears the pointer there.
class ThrottleCtrl1 : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(ThrottleCtrl1, engine::Behaviour)
public:
    engine::Ref<engine::Toggle> gears;
    std::string Name;

    static void Describe(engine::TypeBuilder<ThrottleCtrl1>& t);

    void OnThrottleDown();
    void OnThrottleUp();

    void OnPointerDown(engine::PointerEventData& eventData) override {
        (void)eventData;
        OnThrottleDown();
    }
    void OnPointerUp(engine::PointerEventData& eventData) override {
        (void)eventData;
        OnThrottleUp();
    }
};

} // namespace parkgame
