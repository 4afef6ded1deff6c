#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "engine/physics/CharacterController.h"

namespace parkgame {

// The richer on-foot character: walks forwards faster than backwards, jumps on "Jump", punches towards
// "Hero 1" on Q, is pushed back by hits and rides along with the ground it stands on.
class HeroPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(HeroPlayer, engine::Behaviour)
public:
    // Declared for the animation set-up; the character does not switch it.
    enum class PlayerState { stand = 0, walk = 1 };

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> controller;
    float speed = 6;
    float backSpeed = 1;
    float gravity = 20;
    engine::Vector3 moveDirection{0, 0, 0};
    // A hit reaction is moving the character at `automoveSpeed` (negative moves back).
    bool autoMove = false;
    float automoveSpeed = 5;
    float nowSpeed = 0;
    // The punch key is enabled.
    bool ishiter = true;
    engine::Ref<engine::Transform> groundTransform;
    bool isGround = false;
    // How far the ground moved since the last step.
    engine::Vector3 groundSpeed{0, 0, 0};
    engine::Vector3 oldGroundPositionSave{0, 0, 0};

    static void Describe(engine::TypeBuilder<HeroPlayer>& t);

    // Called by the punch animation.
    void Punch(const std::string& type);
    // "Small" or "Big" hit.
    void Punched(const std::string& type);
    void AutoMove(float moveSpeed, float keepTime);
    void AutoMoveOver();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void StartPunch();
    void StepGround();
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::HeroPlayer::PlayerState, {parkgame::HeroPlayer::PlayerState::stand, "stand"},
                  {parkgame::HeroPlayer::PlayerState::walk, "walk"})
