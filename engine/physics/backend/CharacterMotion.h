#pragma once

#include "engine/physics/CharacterController.h"

namespace engine::physics {

class PhysicsScene;
struct ColliderSlot;

// A character controller's move: the capsule is first pushed out of anything it overlaps, then swept
// along the motion. At a hit it stops just short, and the rest of the motion slides along the surface;
// a side hit low enough is stepped over; a slope steeper than the limit is a wall, which the
// controller does not climb. It keeps a millimetre from what it touches.
class CharacterMotion {
public:
    struct Result {
        Vector3 center{0, 0, 0};
        CollisionFlags flags = CollisionFlags::None;
    };

    static Result Move(PhysicsScene& scene, ColliderSlot& slot, Vector3 motion);
};

} // namespace engine::physics
