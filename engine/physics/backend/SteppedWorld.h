#pragma once

#include "engine/physics/backend/Bullet.h"

namespace engine::physics {

// The Bullet world, with a way to skip the bounds that are already current when the step begins.
//
// The step recomputes every object's box before it looks for pairs. When the scene has just done that
// itself (a wheel's ray needed them), only the bodies the step moves on its own need it again: their
// boxes reach ahead to where the step will take them.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // For the next step only: every box is current but those of the bodies that are neither static
    // nor kinematic.
    void SkipCurrentBounds() { onlyMovingBounds_ = true; }

    void updateAabbs() override {
        if (!onlyMovingBounds_) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        onlyMovingBounds_ = false;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject() && (getForceUpdateAllAabbs() || body->isActive())) {
                updateSingleAabb(body);
            }
        }
    }

private:
    bool onlyMovingBounds_ = false;
};

} // namespace engine::physics
