#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"
#include "engine/physics/Rigidbody.h"
#include "src/game/WheelControl.h"

namespace parkgame {

// A simple wheeled vehicle the on-foot avatar can ride: while `isCanUse` is on, the virtual throttle,
// steering and e-brake drive its wheels. It tests its own set-up when it is created and stays inert when
// that fails.
class VehicleController : public engine::Behaviour {
    ENGINE_COMPONENT(VehicleController, engine::Behaviour)
public:
    engine::Ref<engine::Rigidbody> rigibody;
    float normalDrag = 0;
    std::string ThrottleAxisName = "Vertical";
    std::string SteeringAxisName = "Horizontal";
    std::string EBrakeButtonName = "Jump";
    bool isCanUse = false;
    int NumWheels = 0;
    std::vector<WheelControl> Wheels;
    float EBrakePower = 0;
    float EBrakeStiffness = 2;
    // Body drag while neither throttle nor brake is pressed.
    float NotCtrlGrag = 2;
    engine::Vector3 CenterOfMass{0, 0, 0};
    bool HasInAirControl = false;
    // Degrees per second at full input.
    float InAirYawSpeed = 0;
    float InAirPitchSpeed = 0;
    float InAirRollSpeed = 0;
    bool LimitHorizontalVelocity = false;
    float MaxHorizontalVelocity = 0;

    static void Describe(engine::TypeBuilder<VehicleController>& t);

    bool IsInitialized() const { return initialized_; }
    void setIsInitialized(bool value) { initialized_ = value; }
    // The set-up test: logs each inconsistency; errors leave the vehicle uninitialised.
    void Initialize();
    bool OnGround() const;
    void WheelUpdate(WheelControl& wheel);
    void AlignWheel(WheelControl& wheel);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void CheckAxis(const std::string& name, const char* what, const char* kind);
    void CheckWheel(int index, bool& anyTorque, bool& anySteering);
    void WarnOnTheWhole(bool anyTorque, bool anySteering) const;
    void SteerInAir();
    void Error(const std::string& text);
    void Warn(const std::string& text) const;

    bool initialized_ = false;
    bool wasInUse_ = false;
};

} // namespace parkgame
