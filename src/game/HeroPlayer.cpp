/*
 * Moves a character through its CharacterController, with key presses read in Update and movement
 * done in FixedUpdate. The vertical part of moveDirection carries over between steps, set by the
 * jump and lowered by gravity, while the horizontal part is rebuilt from the input or from a
 * running hit reaction. StepGround supplies the ground's own displacement and the isGround flag
 * that gates the jump.
 */
#include "src/game/HeroPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/tween/TransformTweens.h"
#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

namespace {
using virtualinput::VirtualInput;
constexpr float kJumpSpeed = 5;
constexpr float kTurnDegrees = 100;
constexpr float kGroundRay = 0.3f;
constexpr float kPunchSeconds = 0.5f;
// How far in front of "Hero 1" a punch ends.
constexpr float kPunchDistance = 0.8f;
constexpr float kHitSpeed = -0.5f;
constexpr float kSmallHitSeconds = 0.2f;
constexpr float kBigHitSeconds = 1;
} // namespace

void HeroPlayer::Describe(engine::TypeBuilder<HeroPlayer>& t) {
    t.field("speed", &HeroPlayer::speed)
        .field("backSpeed", &HeroPlayer::backSpeed)
        .field("gravity", &HeroPlayer::gravity)
        .field("automoveSpeed", &HeroPlayer::automoveSpeed)
        .field("ishiter", &HeroPlayer::ishiter)
        .op("Punch", &HeroPlayer::Punch)
        .op("Punched", &HeroPlayer::Punched)
        .op("AutoMoveOver", &HeroPlayer::AutoMoveOver);
}

void HeroPlayer::Start() {
    animator = GetComponent<engine::Animator>();
    controller = GetComponent<engine::CharacterController>();
}

void HeroPlayer::Punch(const std::string&) {
    audiomanager::AudioManager::PlaySound("Punch");
}

void HeroPlayer::Punched(const std::string& type) {
    if (type == "Small") {
        if (animator) {
            animator->SetTrigger("Hited");
        }
        AutoMove(kHitSpeed, kSmallHitSeconds);
    } else if (type == "Big") {
        if (animator) {
            animator->SetTrigger("360SpinDeath");
        }
        AutoMove(kHitSpeed, kBigHitSeconds);
    }
    audiomanager::AudioManager::PlaySound("Hurted_Man");
}

void HeroPlayer::AutoMove(float moveSpeed, float keepTime) {
    automoveSpeed = moveSpeed;
    autoMove = true;
    // Drops the timer of an earlier hit, which would otherwise end this reaction too soon. The
    // latest hit thus sets both speed and duration.
    CancelInvoke("AutoMoveOver");
    Invoke("AutoMoveOver", keepTime);
}

void HeroPlayer::AutoMoveOver() {
    autoMove = false;
}

void HeroPlayer::Update() {
    if (VirtualInput::GetButtonDown("Jump") && isGround) {
        // FixedUpdate keeps this vertical speed and takes gravity off it; at gravity 20 the jump
        // rises about 0.6 units.
        moveDirection.y = kJumpSpeed;
        if (animator) {
            animator->SetTrigger("Jump");
        }
        engine::Debug::Log("Jump", this);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Q) && ishiter) {
        StartPunch();
    }
}

void HeroPlayer::StartPunch() {
    if (animator) {
        animator->SetTrigger("Punch");
    }
    engine::Ref<engine::GameObject> opponent = engine::GameObject::Find("Hero 1");
    if (!opponent) {
        return;
    }
    const engine::Vector3 them = opponent->transform()->position();
    const engine::Vector3 away = transform()->position() - them;
    // The end point lies on the line to the opponent, on this character's side: from 3 units away
    // it stops 0.8 short. At zero distance there is no direction to normalize, so the opponent's
    // position is used.
    const engine::Vector3 stand = glm::length(away) > 0 ? them + glm::normalize(away) * kPunchDistance : them;
    tween::LookAt(transform(), them, kPunchSeconds).SetUpdate(tween::UpdateType::Fixed);
    tween::Move(transform(), stand, kPunchSeconds).SetUpdate(tween::UpdateType::Fixed);
}

void HeroPlayer::StepGround() {
    const bool grounded = controller && controller->isGrounded();
    if (grounded) {
        // isGround still holds the previous step's state here, so the ray is cast only on the step
        // of landing.
        if (!isGround) {
            engine::Debug::Log("DetectGournd", this);
            if (animator) {
                animator->SetBool("IsGround", true);
            }
            engine::RaycastHit hit;
            // A landing on nothing the ray can see carries nothing, not the last ground.
            groundTransform = nullptr;
            if (engine::Physics::Raycast(transform()->position(), -transform()->up(), hit, kGroundRay) &&
                hit.collider) {
                groundTransform = hit.collider->transform();
                // Saving the position now makes the displacement below zero on the landing step,
                // instead of a jump from an older ground's position.
                oldGroundPositionSave = groundTransform->position();
            }
        }
        groundSpeed = engine::Vector3(0, 0, 0);
        if (groundTransform) {
            // A distance per step, not a speed: a platform going from x 2.0 to 2.1 gives 0.1.
            groundSpeed = groundTransform->position() - oldGroundPositionSave;
            oldGroundPositionSave = groundTransform->position();
        }
    } else {
        if (isGround && animator) {
            animator->SetBool("IsGround", false);
        }
        groundSpeed = engine::Vector3(0, 0, 0);
    }
    isGround = grounded;
}

void HeroPlayer::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    const float v = VirtualInput::GetAxis("Vertical");
    const float h = VirtualInput::GetAxis("Horizontal");
    moveDirection = engine::Vector3(0, moveDirection.y, 0);
    nowSpeed = v > 0 ? v * speed : v * backSpeed;
    // Walking backwards mirrors the turn, as when steering a reversing car. Full deflection turns
    // 100 degrees per second.
    transform()->Rotate(engine::Vector3(0, 1, 0), (v < 0 ? -h : h) * kTurnDegrees * step);
    moveDirection += transform()->forward() * (autoMove ? automoveSpeed : nowSpeed);
    // Keeps the fall speed from building up while grounded, so stepping off an edge starts a
    // gentle fall. A jump's positive speed passes untouched.
    if (isGround && moveDirection.y <= -1) {
        moveDirection.y = -1;
    }
    StepGround();
    moveDirection.y -= gravity * step;
    if (controller) {
        // groundSpeed is already a distance, so it is added without the step factor.
        controller->Move(moveDirection * step + groundSpeed);
    }
    if (animator) {
        // Reports the input speed, negative when walking back, even while a hit reaction moves the
        // character.
        animator->SetFloat("Speed", nowSpeed);
        animator->SetFloat("HSpeed", moveDirection.y);
    }
}

} // namespace parkgame
