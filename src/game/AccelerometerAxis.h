#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "packages/virtualinput/VirtualAxis.h"

namespace parkgame {

// Steering by tilting the device: the acceleration's x times `gyroTiltMultiplier` drives a virtual axis.
class AccelerometerAxis : public engine::Behaviour {
    ENGINE_COMPONENT(AccelerometerAxis, engine::Behaviour)
public:
    std::string axisName = "Horizontal";
    float gyroTiltMultiplier = 2;
    std::shared_ptr<virtualinput::VirtualAxis> valueAxis;

    static void Describe(engine::TypeBuilder<AccelerometerAxis>& t);

    void OnEnable() override;
    void Update() override;
};

} // namespace parkgame
