#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "engine/physics/Rigidbody.h"

namespace parkgame {

// A rigid-body helicopter: the left stick's vertical axis winds the rotor up and lifts (negative climbs),
// the right stick tilts and pushes, a torque keeps it level, and it lands when the ground is close below
// while it descends.
class Helicopter : public engine::Behaviour {
    ENGINE_COMPONENT(Helicopter, engine::Behaviour)
public:
    enum class HelicoperState { Land = 0, Fly = 1 };

    bool isCanUse = false;
    // Power change per second.
    float powerSpeed = 0.1f;
    // Rotor power, 0 to 1.
    float powerValue = 0;
    float upAcceleration = 200;
    float sideAcceleration = 200;
    float forwardAcceleration = 200;
    float maxSpeed = 10;
    // Gain of the levelling torque.
    float stableValue = 0.0001f;
    float landDetectDistance = 1;
    // Current tilt of the visible body, degrees.
    engine::Vector3 bodyAngle{0, 0, 0};
    engine::Ref<engine::Rigidbody> rigibody;
    engine::Ref<engine::Transform> body;
    HelicoperState state = HelicoperState::Land;

    static void Describe(engine::TypeBuilder<Helicopter>& t);

    void LandDetect();

    void Start() override;
    void FixedUpdate() override;

private:
    void WindUp(float leftVertical, float step);
    void Fly(float leftVertical, float step);
    void StartBob();
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::Helicopter::HelicoperState, {parkgame::Helicopter::HelicoperState::Land, "Land"},
                  {parkgame::Helicopter::HelicoperState::Fly, "Fly"})
