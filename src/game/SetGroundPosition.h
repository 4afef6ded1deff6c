#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"
#include "engine/physics/LayerMask.h"

namespace parkgame {

// Finds the ground under a point, and puts objects on it.
class SetGroundPosition : public engine::Behaviour {
    ENGINE_COMPONENT(SetGroundPosition, engine::Behaviour)
public:
    engine::LayerMask groundLayer;
    int groundDetectOffset = 1;
    float upOffset = 0.05f;
    bool setTOGroundInAwake = false;
    bool setTOGroundStart = false;
    // The last position set.
    engine::Vector3 groundPosiiton{0, 0, 0};

    static void Describe(engine::TypeBuilder<SetGroundPosition>& t);

    // The highest solid hit (or trigger named with "Ground") on a ray from detectOffset above the
    // source to detectOffset below it; the point detectOffset below the source when there is none.
    static engine::Vector3 GetGroundPosition(engine::Vector3 sourcePosition, float detectOffset, int layerMask);
    engine::Vector3 GetGroundPosition(engine::Vector3 sourcePosition) const;
    // Puts the target on the ground under it, upOffset above; its own colliders do not count.
    void SetToGroundPosiiton(engine::GameObject* targetObject, float targetUpOffset);
    void SetTOGround();

    void Awake() override;
    void Start() override;
};

} // namespace parkgame
