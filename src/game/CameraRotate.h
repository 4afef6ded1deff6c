#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A turntable: turns its object about the vertical by `speed` degrees per second.
class CameraRotate : public engine::Behaviour {
    ENGINE_COMPONENT(CameraRotate, engine::Behaviour)
public:
    float speed = 10;

    static void Describe(engine::TypeBuilder<CameraRotate>& t) { t.field("speed", &CameraRotate::speed); }

    void Update() override;
};

} // namespace parkgame
