#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "packages/carcontroller/CarController.h"

namespace parkgame {

// Shows a car's speeds on screen: the controller's speed and top speed, and the body's real speed in
// km/h.
class RigidbodyInfos : public engine::Behaviour {
    ENGINE_COMPONENT(RigidbodyInfos, engine::Behaviour)
public:
    engine::Ref<carcontroller::CarController> targetCar;
    float controlv2Speed = 0;
    float controlv2MaxSpeed = 0;
    engine::Ref<engine::Rigidbody> targetRigidbody;
    float tempSpeed = 0;
    bool showGUIInfo = false;

    static void Describe(engine::TypeBuilder<RigidbodyInfos>& t);

    void Reset() override;
    void Update() override;
    void OnGUI() override;
};

} // namespace parkgame
