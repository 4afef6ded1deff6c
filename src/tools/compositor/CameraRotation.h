#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// Orbits its object by mouse drags (yaw about the world up axis, then pitch) and zooms by the wheel.
class CameraRotation : public engine::Behaviour {
    ENGINE_COMPONENT(CameraRotation, engine::Behaviour)
public:
    float X = 0;
    float Y = 0;
    float Speed = 0.2f;
    float MaxY = 60;
    float MinY = -10;

    static void Describe(engine::TypeBuilder<CameraRotation>& t);

    void Start() override { ApplyRotation(); }
    void OnGUI() override;

private:
    void ApplyRotation();
};

} // namespace parkgame
