#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace parkgame {

// One wheel of a ride-able vehicle: the physics wheel, the visible wheel and what the input does to it.
struct WheelControl {
    engine::Ref<engine::WheelCollider> Collider;
    // The collider's forward grip when the vehicle was set up, restored when the brake lets go.
    float nomralStiffness = 1;
    engine::WheelFrictionCurve fwheelFrinctionCure;
    engine::Ref<engine::Transform> Transform;
    // Accumulated spin, degrees.
    float Rotation = 0;
    float SteerAngle = 0;
    float Torque = 0;
    bool HasSteering = false;
    bool HasTorque = false;
    bool HasEBrake = false;

    static void Describe(engine::RecordBuilder<WheelControl>& t) {
        t.field("Collider", &WheelControl::Collider)
            .field("Transform", &WheelControl::Transform)
            .field("Rotation", &WheelControl::Rotation)
            .field("SteerAngle", &WheelControl::SteerAngle)
            .field("Torque", &WheelControl::Torque)
            .field("HasSteering", &WheelControl::HasSteering)
            .field("HasTorque", &WheelControl::HasTorque)
            .field("HasEBrake", &WheelControl::HasEBrake);
    }
};

} // namespace parkgame
