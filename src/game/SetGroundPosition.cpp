/*
 * Casts a vertical ray through a point to find the ground, and sets objects on the result. Awake
 * and Start do this for the component's own object when their flags ask for it, and SetTOGround
 * does it on demand.
 */
#include "src/game/SetGroundPosition.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vectors.h"
#include "engine/physics/Physics.h"

namespace parkgame {

void SetGroundPosition::Describe(engine::TypeBuilder<SetGroundPosition>& t) {
    t.field("groundLayer", &SetGroundPosition::groundLayer)
        .field("groundDetectOffset", &SetGroundPosition::groundDetectOffset)
        .field("upOffset", &SetGroundPosition::upOffset)
        .field("setTOGroundInAwake", &SetGroundPosition::setTOGroundInAwake)
        .field("setTOGroundStart", &SetGroundPosition::setTOGroundStart)
        .op("SetTOGround", &SetGroundPosition::SetTOGround);
}

engine::Vector3 SetGroundPosition::GetGroundPosition(engine::Vector3 sourcePosition, float detectOffset,
                                                     int layerMask) {
    const engine::Vector3 up = engine::Vectors::up();
    // The lower end of the ray is both the fallback and the height to beat. For a source at y 5
    // and an offset of 1, the ray runs from 6 to 4, and of hits at 4.5 and 5.2 the latter wins.
    engine::Vector3 ground = sourcePosition - up * detectOffset;
    // Triggers must be reported here, or the "Ground" name test below would have none to accept.
    const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
        sourcePosition + up * detectOffset, -up, 2 * detectOffset, layerMask, engine::QueryTriggerInteraction::Collide);
    for (const engine::RaycastHit& hit : hits) {
        const engine::Collider* collider = hit.collider.get();
        if (collider == nullptr) {
            continue;
        }
        const bool counts = !collider->isTrigger() || collider->name().find("Ground") != std::string::npos;
        if (counts && hit.point.y > ground.y) {
            ground = hit.point;
        }
    }
    return ground;
}

engine::Vector3 SetGroundPosition::GetGroundPosition(engine::Vector3 sourcePosition) const {
    return GetGroundPosition(sourcePosition, static_cast<float>(groundDetectOffset), groundLayer);
}

void SetGroundPosition::SetToGroundPosiiton(engine::GameObject* targetObject, float targetUpOffset) {
    if (targetObject == nullptr) {
        return;
    }
    // Deactivated during the cast so the ray cannot hit the target's own colliders. The target is
    // active afterwards, even if it was inactive before.
    targetObject->SetActive(false);
    engine::Transform* target = targetObject->transform();
    // Ground found at 5.2 with an offset of 0.05 puts the target at 5.25.
    groundPosiiton = GetGroundPosition(target->position()) + engine::Vectors::up() * targetUpOffset;
    target->setPosition(groundPosiiton);
    targetObject->SetActive(true);
}

void SetGroundPosition::SetTOGround() {
    SetToGroundPosiiton(gameObject(), upOffset);
}

void SetGroundPosition::Awake() {
    if (setTOGroundInAwake) {
        SetTOGround();
    }
}

void SetGroundPosition::Start() {
    if (setTOGroundStart) {
        SetTOGround();
    }
}

} // namespace parkgame
