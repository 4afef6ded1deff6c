#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "engine/physics/CharacterController.h"

namespace parkgame {

// The on-foot avatar the level rule shows while no vehicle is ridden: walks and turns from the virtual
// axes "Vertical" and "Horizontal" on a character controller, with gravity.
class Player : public engine::Behaviour {
    ENGINE_COMPONENT(Player, engine::Behaviour)
public:
    enum class PlayerState { stand = 0, walk = 1 };

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> controller;
    // The visible model, turned to face the walking direction.
    engine::Ref<engine::Transform> body;
    float speed = 6;
    float gravity = 20;
    PlayerState state = PlayerState::stand;
    // The vertical part carries over between frames; the controller's sweep keeps it out of the ground.
    engine::Vector3 moveDirection{0, 0, 0};

    static void Describe(engine::TypeBuilder<Player>& t);

    void ChangeState(PlayerState newState);

    void Start() override;
    void Update() override;
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::Player::PlayerState, {parkgame::Player::PlayerState::stand, "stand"},
                  {parkgame::Player::PlayerState::walk, "walk"})
