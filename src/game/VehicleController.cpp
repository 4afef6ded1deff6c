/*
 * Drives a wheeled rigid body from named input axes. Awake remembers the body's drag and has
 * Initialize check the setup; an invalid axis name or a wheel without a collider stops both update
 * methods. Update passes input to the wheel colliders, steers the vehicle while no wheel touches
 * the ground, and then moves the visible wheels to their colliders. FixedUpdate caps the
 * horizontal speed and chooses the drag.
 */
#include "src/game/VehicleController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vectors.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

namespace {
// Wheels spin backwards once the vehicle moves this far away from its facing.
constexpr float kBackwardAngle = 50;
// Degrees of wheel spin for each unit of distance: at speed 10, a frame of 0.02 seconds turns the
// wheel by 20 degrees.
constexpr float kSpinPerSpeed = 100;

// An empty name means the control is not used, so it reads as 0 and the callers need no test of
// their own.
float VirtualAxis(const std::string& name) {
    return name.empty() ? 0.0f : virtualinput::VirtualInput::GetAxis(name);
}

// Reads the engine's own input rather than the virtual controls; an undefined name counts as 0.
float DeviceAxis(const std::string& name) {
    return engine::InputAxes::IsDefined(name) ? engine::Input::GetAxis(name) : 0.0f;
}
} // namespace

void VehicleController::Describe(engine::TypeBuilder<VehicleController>& t) {
    t.field("ThrottleAxisName", &VehicleController::ThrottleAxisName)
        .field("SteeringAxisName", &VehicleController::SteeringAxisName)
        .field("EBrakeButtonName", &VehicleController::EBrakeButtonName)
        .field("isCanUse", &VehicleController::isCanUse)
        .field("NumWheels", &VehicleController::NumWheels)
        .field("Wheels", &VehicleController::Wheels)
        .field("EBrakePower", &VehicleController::EBrakePower)
        .field("EBrakeStiffness", &VehicleController::EBrakeStiffness)
        .field("NotCtrlGrag", &VehicleController::NotCtrlGrag)
        .field("CenterOfMass", &VehicleController::CenterOfMass)
        .field("HasInAirControl", &VehicleController::HasInAirControl)
        .field("InAirYawSpeed", &VehicleController::InAirYawSpeed)
        .field("InAirPitchSpeed", &VehicleController::InAirPitchSpeed)
        .field("InAirRollSpeed", &VehicleController::InAirRollSpeed)
        .field("LimitHorizontalVelocity", &VehicleController::LimitHorizontalVelocity)
        .field("MaxHorizontalVelocity", &VehicleController::MaxHorizontalVelocity)
        .op("Initialize", &VehicleController::Initialize);
}

void VehicleController::Awake() {
    rigibody = GetComponent<engine::Rigidbody>();
    if (rigibody) {
        // Taken before FixedUpdate first overwrites the body's drag, as this is the value it
        // returns to when a pedal is pressed.
        normalDrag = rigibody->drag();
    }
    Initialize();
    if (!initialized_) {
        Error("VehicleController: There were problems initializing " + gameObject()->name() +
              ". This class will not run.");
    }
    if (rigibody) {
        rigibody->setCenterOfMass(CenterOfMass);
    }
}

void VehicleController::Error(const std::string& text) {
    engine::Debug::LogError(text, this);
}

void VehicleController::Warn(const std::string& text) const {
    engine::Debug::LogWarning(text, this);
}

// An empty name passes, since the control is optional. A name that is set but not defined clears
// `initialized_`, which stops the vehicle from running.
void VehicleController::CheckAxis(const std::string& name, const char* what, const char* kind) {
    if (name.empty() || engine::InputAxes::IsDefined(name)) {
        return;
    }
    Error("VehicleController: " + gameObject()->name() + "'s " + what + " (" + name + ") is not a valid " + kind +
          " name.");
    initialized_ = false;
}

// Only a missing collider stops the vehicle; the other findings are warnings. The two flags gather
// over the calls, so one wheel with a usable value is enough to set them.
void VehicleController::CheckWheel(int index, bool& anyTorque, bool& anySteering) {
    WheelControl& wheel = Wheels[static_cast<size_t>(index)];
    const std::string prefix = "VehicleController: " + gameObject()->name() + "'s wheel #" + std::to_string(index);
    if (!wheel.Collider) {
        Error(prefix + " does not have a wheel collider.");
        initialized_ = false;
    } else {
        // Keeps the collider's own friction curve and stiffness, which WheelUpdate goes back to
        // when the e-brake is released.
        wheel.fwheelFrinctionCure = wheel.Collider->forwardFriction();
        wheel.nomralStiffness = wheel.fwheelFrinctionCure.stiffness;
    }
    if (wheel.HasTorque && wheel.Torque == 0) {
        Warn(prefix + " is set to have torque but no torque value.");
    }
    if (wheel.HasSteering && wheel.SteerAngle == 0) {
        Warn(prefix + " is set to have steering but no steer angle.");
    }
    if (!wheel.Transform) {
        Warn(prefix + " does not have an object.");
    }
    anyTorque = anyTorque || (wheel.HasTorque && wheel.Torque != 0);
    anySteering = anySteering || (wheel.HasSteering && wheel.SteerAngle != 0);
}

// Compares settings that only make sense in pairs, such as a throttle axis and a wheel with
// torque. It leaves `initialized_` alone, so the vehicle still runs.
void VehicleController::WarnOnTheWhole(bool anyTorque, bool anySteering) const {
    const std::string name = "VehicleController: " + gameObject()->name();
    const bool throttle = !ThrottleAxisName.empty();
    const bool steering = !SteeringAxisName.empty();
    const bool brake = !EBrakeButtonName.empty();
    const bool inAirSpeeds = InAirYawSpeed != 0 || InAirPitchSpeed != 0 || InAirRollSpeed != 0;
    const struct {
        bool when;
        const char* text;
    } warnings[] = {
        {throttle && !anyTorque, " has a throttle axis but no wheels with torque."},
        {!throttle && anyTorque, " has wheels with torque but no throttle axis."},
        {steering && !anySteering, " has a steering axis but no wheels with steering angles."},
        {!steering && anySteering, " has wheels with steering angles but no steering axis."},
        {!brake && EBrakePower != 0, " has e-brake power but no e-brake button."},
        {brake && EBrakePower == 0, " has an e-brake button but no e-brake power."},
        {HasInAirControl && !inAirSpeeds, " has in-air control but has no in-air speeds."},
        {!HasInAirControl && inAirSpeeds, " has in-air speeds but does not have in-air control."},
        {LimitHorizontalVelocity && MaxHorizontalVelocity == 0, " has a maximum horizontal velocity of 0."},
    };
    for (const auto& warning : warnings) {
        if (warning.when) {
            Warn(name + warning.text);
        }
    }
}

void VehicleController::Initialize() {
    // Assumed good until a check clears it, so this has to come before the checks.
    initialized_ = true;
    // The list is only ever cut, not filled up: with NumWheels 4, a list of 6 loses its last two,
    // while a list of 3 stays and the loop below stops at 3. A negative NumWheels cuts nothing and
    // checks no wheel.
    if (NumWheels >= 0 && Wheels.size() > static_cast<size_t>(NumWheels)) {
        Wheels.resize(static_cast<size_t>(NumWheels));
    }
    CheckAxis(ThrottleAxisName, "throttle axis", "axis");
    CheckAxis(SteeringAxisName, "steering axis", "axis");
    CheckAxis(EBrakeButtonName, "e-brake button", "button");
    bool anyTorque = false;
    bool anySteering = false;
    for (int i = 0; i < NumWheels && i < static_cast<int>(Wheels.size()); ++i) {
        CheckWheel(i, anyTorque, anySteering);
    }
    WarnOnTheWhole(anyTorque, anySteering);
}

// One touching wheel is enough. Wheels without a collider are passed over, so a vehicle with no
// colliders counts as being in the air.
bool VehicleController::OnGround() const {
    for (const WheelControl& wheel : Wheels) {
        if (wheel.Collider && wheel.Collider->isGrounded()) {
            return true;
        }
    }
    return false;
}

void VehicleController::WheelUpdate(WheelControl& wheel) {
    if (!wheel.Collider) {
        return;
    }
    wheel.Collider->setMotorTorque(wheel.Torque * VirtualAxis(ThrottleAxisName));
    if (wheel.HasEBrake) {
        const float brake = VirtualAxis(EBrakeButtonName);
        wheel.Collider->setBrakeTorque(EBrakePower * brake);
        // Works on a copy, so that the remembered curve keeps its values.
        engine::WheelFrictionCurve curve = wheel.fwheelFrinctionCure;
        // The stiffness switches fully at any brake input, while the brake torque grows with it:
        // an input of 0.5 gives half of EBrakePower but the whole EBrakeStiffness.
        curve.stiffness = brake == 0 ? wheel.nomralStiffness : EBrakeStiffness;
        wheel.Collider->setForwardFriction(curve);
    }
    if (wheel.HasSteering) {
        wheel.Collider->setSteerAngle(wheel.SteerAngle * VirtualAxis(SteeringAxisName));
    }
}

void VehicleController::AlignWheel(WheelControl& wheel) {
    if (!wheel.Transform || !wheel.Collider) {
        return;
    }
    const engine::Vector3 velocity = rigibody ? rigibody->velocity() : engine::Vector3(0, 0, 0);
    const float speed = glm::length(velocity);
    // The test is on the angle between facing and movement, so a sideways slide at 90 degrees
    // spins the wheels backwards as well. At a standstill the speed of 0 leaves the rotation as it
    // is.
    const bool backwards = engine::Vectors::Angle(transform()->forward(), velocity) >= kBackwardAngle;
    wheel.Rotation += speed * engine::Time::deltaTime() * (backwards ? -kSpinPerSpeed : kSpinPerSpeed);
    engine::Vector3 position;
    engine::Quaternion rotation;
    // Only the position is used from the pose; the wheel's turn is built from the spin added up
    // above and the collider's steer angle.
    wheel.Collider->GetWorldPose(position, rotation);
    wheel.Transform->setPosition(position);
    wheel.Transform->setLocalEulerAngles(engine::Vector3(wheel.Rotation, wheel.Collider->steerAngle(), 0));
}

void VehicleController::SteerInAir() {
    const float dt = engine::Time::deltaTime();
    const float steering = DeviceAxis(SteeringAxisName);
    const float throttle = DeviceAxis(ThrottleAxisName);
    // The axis points down and the angle is negated, so the two signs cancel: steering 1 at yaw
    // speed 90 over 0.02 seconds gives -1.8 about the down axis, which is 1.8 about the up axis.
    transform()->Rotate(engine::Vector3(0, -1, 0), -steering * InAirYawSpeed * dt);
    transform()->Rotate(engine::Vector3(1, 0, 0), -throttle * InAirPitchSpeed * dt);
    transform()->Rotate(engine::Vector3(0, 0, 1), -steering * InAirRollSpeed * dt);
}

void VehicleController::Update() {
    if (!initialized_) {
        return;
    }
    if (isCanUse) {
        for (WheelControl& wheel : Wheels) {
            WheelUpdate(wheel);
        }
    } else if (wasInUse_) {
        // Left with the throttle held, the vehicle must not drive away on its own.
        for (WheelControl& wheel : Wheels) {
            if (wheel.Collider) {
                wheel.Collider->setMotorTorque(0);
            }
        }
    }
    // Remembering the last state makes the torque reset above run once, in the first frame after
    // use ends. In-air steering and wheel alignment below do not depend on `isCanUse`.
    wasInUse_ = isCanUse;
    if (HasInAirControl && !OnGround()) {
        SteerInAir();
    }
    for (WheelControl& wheel : Wheels) {
        AlignWheel(wheel);
    }
}

void VehicleController::FixedUpdate() {
    if (!initialized_ || !rigibody) {
        return;
    }
    // Scales x and z by the same factor, which keeps the heading and leaves falling or jumping
    // alone. With a maximum of 25, a velocity of (30, 5, 40) has a horizontal speed of 50 and
    // becomes (15, 5, 20).
    if (LimitHorizontalVelocity) {
        const engine::Vector3 velocity = rigibody->velocity();
        const float horizontal = std::hypot(velocity.x, velocity.z);
        if (horizontal > MaxHorizontalVelocity) {
            const float scale = MaxHorizontalVelocity / horizontal;
            rigibody->setVelocity(engine::Vector3(velocity.x * scale, velocity.y, velocity.z * scale));
        }
    }
    // Throttle or e-brake input brings back the body's own drag; with neither, NotCtrlGrag
    // applies. Steering alone does not count as a pedal.
    const bool pedal = VirtualAxis(ThrottleAxisName) != 0 || VirtualAxis(EBrakeButtonName) != 0;
    rigibody->setDrag(pedal ? normalDrag : NotCtrlGrag);
}

} // namespace parkgame
