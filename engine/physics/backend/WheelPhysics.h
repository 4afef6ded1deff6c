#pragma once

namespace engine::physics {

class PhysicsScene;
struct BodySlot;

// The wheels of every body, before the step: each casts its ray down its suspension, and the spring
// and the tyre push the body at the wheel.
//
// The tyre works out the force that would stop it slipping within the step, and gives that force as
// far as its friction curve allows at the wheel's load; so it grips without shaking at any step length,
// and slides once the curve gives out. Motor torque turns the wheel, the tyre's force turns it back,
// and the brake stops it last, never turning it the other way.
class WheelPhysics {
public:
    static void Step(PhysicsScene& scene, float deltaTime);

private:
    static void StepBody(PhysicsScene& scene, BodySlot& body, float deltaTime);
};

} // namespace engine::physics
