/*
 * Turns the input axes into walking, turning and animation each frame. The object's own transform
 * gives the walking direction, while body only turns its visible facing.
 */
#include "src/game/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/time/Time.h"
#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

namespace {
constexpr float kFaceRate = 5;
constexpr float kTurnDegrees = 100;
constexpr float kBackwardYaw = 180;
} // namespace

void Player::Describe(engine::TypeBuilder<Player>& t) {
    t.field("animator", &Player::animator)
        .field("body", &Player::body)
        .field("speed", &Player::speed)
        .field("gravity", &Player::gravity)
        .field("state", &Player::state);
}

void Player::Start() {
    controller = GetComponent<engine::CharacterController>();
}

void Player::ChangeState(PlayerState newState) {
    // The trigger fires only on a change, not on every frame of walking.
    if (newState == state) {
        return;
    }
    state = newState;
    if (animator) {
        animator->SetTrigger(state == PlayerState::walk ? "Walk" : "Stand");
    }
}

void Player::Update() {
    const float dt = engine::Time::deltaTime();
    const float v = virtualinput::VirtualInput::GetAxis("Vertical");
    const float h = virtualinput::VirtualInput::GetAxis("Horizontal");
    // The horizontal part is rebuilt from input; only y carries over, so gravity adds up across
    // frames.
    moveDirection = engine::Vector3(0, moveDirection.y, 0) + transform()->forward() * v * speed;
    moveDirection.y -= gravity * dt;
    if (body && v != 0) {
        const engine::Quaternion facing = engine::Rotation::Euler(0, v > 0 ? 0 : kBackwardYaw, 0);
        // At 0.02 s per frame the body covers a tenth of the remaining turn.
        body->setLocalRotation(engine::Rotation::Slerp(body->localRotation(), facing, kFaceRate * dt));
    }
    // Steering is mirrored while backing: v -1 with h 1 turns by -100 degrees per second.
    transform()->Rotate(engine::Vector3(0, 1, 0), (v < 0 ? -h : h) * kTurnDegrees * dt);
    ChangeState(v != 0 || h != 0 ? PlayerState::walk : PlayerState::stand);
    if (controller) {
        controller->Move(moveDirection * dt);
    }
}

} // namespace parkgame
