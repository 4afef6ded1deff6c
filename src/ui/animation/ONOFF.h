#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace parkgame {

// Shows its on image while the toggle of its object is on, and its off image while it is off.
class ONOFF : public engine::Behaviour {
    ENGINE_COMPONENT(ONOFF, engine::Behaviour)
public:
    engine::Ref<engine::Image> on;
    engine::Ref<engine::Image> off;
    engine::Ref<engine::Toggle> toggle;

    static void Describe(engine::TypeBuilder<ONOFF>& t) { t.field("on", &ONOFF::on).field("off", &ONOFF::off); }

    void Start() override;
    void Update() override;
};

} // namespace parkgame
