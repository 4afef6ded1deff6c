/*
 * Looks up or registers the virtual axis once per enable and writes the tilt to it on each Update,
 * without clamping: an x of 0.25 times 2 gives 0.5.
 */
#include "src/game/AccelerometerAxis.h"

#include "engine/input/Input.h"
#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

void AccelerometerAxis::Describe(engine::TypeBuilder<AccelerometerAxis>& t) {
    t.field("axisName", &AccelerometerAxis::axisName)
        .field("gyroTiltMultiplier", &AccelerometerAxis::gyroTiltMultiplier);
}

void AccelerometerAxis::OnEnable() {
    valueAxis = virtualinput::VirtualInput::FindOrRegisterAxis(axisName);
}

void AccelerometerAxis::Update() {
    if (valueAxis) {
        valueAxis->setValue(engine::Input::acceleration().x * gyroTiltMultiplier);
    }
}

} // namespace parkgame
