#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// A passenger waiting at a stop: dances until sent along a car's route, then walks it into the door
// and leaves the scene (deactivated).
class DancePeople : public engine::Behaviour {
    ENGINE_COMPONENT(DancePeople, engine::Behaviour)
public:
    static constexpr float kWalkSpeed = 1;
    static constexpr float kClimbSpeed = 0.5f;
    static constexpr float kTurnSpeed = 300;
    static constexpr float kReached = 0.3f;

    std::vector<engine::Ref<engine::Transform>> walkPoints;
    int nowPoint = 0;
    bool walkToTarget = false;

    static void Describe(engine::TypeBuilder<DancePeople>& t);

    void Start() override;
    void Update() override;

    void WalkToTarget(const std::vector<engine::Ref<engine::Transform>>& points);
    void PlayDance();
    void SetSpeed();

private:
    void CrossFade(const char* state, float duration);
    void DropToGround();
    void Advance();
};

} // namespace parkgame
