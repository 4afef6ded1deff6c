#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "packages/spline/Spline.h"

namespace parkgame {

// A traffic car: it follows its road by steering at a point a few units ahead, takes a random next
// road at the end, stops for what enters its front trigger and for crashes with vehicles, and far from
// the player becomes a ghost that only advances along its road.
class AICar : public engine::Behaviour {
    ENGINE_COMPONENT(AICar, engine::Behaviour)
public:
    engine::Ref<spline::Spline> path;
    // Position on the road as curve parameter 0 to 1.
    float nowTF = 0;
    float speed = 3;
    float steerSpeed = 100;
    int dir = 1;
    bool isRun = true;
    engine::Vector3 targetPosition{0, 0, 0};
    float totleDistance = 0;
    float nowDistance = 0;
    // How far ahead each new target lies.
    float stepDistance = 3;
    bool isGhost = false;
    engine::Ref<engine::GameObject> carModel;
    // The target in the car's own frame.
    engine::Vector3 vec3{0, 0, 0};
    double lastTime = 0;
    // Obstacles inside the front trigger.
    int triggerNumber = 0;
    bool debug = false;
    engine::LayerMask groundLayer;
    std::vector<engine::Ref<engine::Transform>> wheels;

    static void Describe(engine::TypeBuilder<AICar>& t);

    void GetNextTarget();
    void GetNextPath();
    engine::Vector3 NowPosition() const;
    void SetGhost(bool isOpen);
    void GhostMove();
    // Drives again once nothing is in the way and the car stands on the ground.
    void ReBack();
    // How fast the car turns towards a target at this place in its own frame, in degrees per second.
    float SteerRate(engine::Vector3 local) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void PlaceAtDistance(float distance, bool yawOnly);
    void Stop(engine::Vector3 velocity);

    engine::Ref<engine::Rigidbody> body_;
    std::vector<engine::Ref<engine::Collider>> colliders_;
    bool roadEndLogged_ = false;
};

} // namespace parkgame
