#pragma once

#include <optional>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {
class WheelCollider;
} // namespace engine

namespace engine::physics {

class PhysicsScene;
struct BodySlot;

// The wheels of every body, before the step: each casts its ray down its suspension, and the spring
// and the tyre push the body at the wheel.
//
// Along the wheel, the motor drives and the brake holds with the force their torques give at the
// tyre's radius; the brake never more than stops the wheel. While that force is within the tyre's
// grip (the peak of its friction curve, at the wheel's load) the wheel rolls with the ground. Beyond
// it the tyre slides: the wheel spins up or locks, and the tyre gives what the curve gives at its slip
// until the slip falls back below the curve's extremum. Across the wheel, the tyre takes no more than
// it needs to stop sliding within the step, as far as its sideways curve allows. Forces never exceed
// what stops the motion within a step, so the tyres grip without shaking at any step length.
class WheelPhysics {
public:
    void Step(PhysicsScene& scene, float deltaTime);

    // One wheel during a step: where its suspension is and what it stands on.
    struct WheelStep {
        WheelCollider* wheel = nullptr;
        Vector3 top{0, 0, 0};
        Vector3 up{0, 1, 0};
        Quaternion rotation{1, 0, 0, 0};
        std::optional<RaycastHit> ground;
    };

private:
    void StepBody(PhysicsScene& scene, BodySlot& body, float deltaTime);

    // Kept from step to step, so that a step allocates nothing.
    std::vector<WheelStep> wheels_;
};

} // namespace engine::physics
