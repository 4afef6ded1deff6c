#pragma once

#include "engine/core/TypeInfo.h"

namespace engine {

// How much a tyre grips against how much it slips, as a multiple of the load on the wheel. The grip
// rises from 0 to `extremumValue` at `extremumSlip`, eases to `asymptoteValue` at `asymptoteSlip` and
// stays there; `stiffness` multiplies all of it. Slip is the speed in metres per second at which the
// tyre slides over the ground. A curve is a value: change a copy and give it back to the wheel.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    // The grip at this slip (either sign), stiffness included.
    float Evaluate(float slip) const;

    static WheelFrictionCurve Forward() { return {}; }
    static WheelFrictionCurve Sideways() { return {0.2f, 1, 0.5f, 0.75f, 1}; }

    bool operator==(const WheelFrictionCurve&) const = default;

    static void Describe(RecordBuilder<WheelFrictionCurve>& t) {
        t.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
            .field("extremumValue", &WheelFrictionCurve::extremumValue)
            .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
            .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
            .field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

// A wheel's suspension spring: its stiffness in newtons per metre, its damper in newtons per metre
// per second, and where along the travel it rests without load (0 stretched out, 1 pressed in).
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;

    bool operator==(const JointSpring&) const = default;

    static void Describe(RecordBuilder<JointSpring>& t) {
        t.field("spring", &JointSpring::spring)
            .field("damper", &JointSpring::damper)
            .field("targetPosition", &JointSpring::targetPosition);
    }
};

} // namespace engine
