/*
 * Plays two looping sounds at once and shifts volume between them: under throttle the balance
 * follows the vehicle's speed, and without it the idle sound takes over. Start creates both
 * sources, and Update does nothing until they exist.
 */
#include "src/game/AudioCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "packages/virtualinput/VirtualInput.h"
#include "src/game/RideSound.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

namespace {
constexpr float kSpeedToPitch = 0.1f;
constexpr float kSpatialBlend = 0.5f;
} // namespace

void AudioCtrl::Describe(engine::TypeBuilder<AudioCtrl>& t) {
    t.field("lowClip", &AudioCtrl::lowClip)
        .field("hightClip", &AudioCtrl::hightClip)
        .field("motoPitch", &AudioCtrl::motoPitch)
        .field("maxPitch", &AudioCtrl::maxPitch);
}

void AudioCtrl::Start() {
    motoSound = AddLoopingSound(*gameObject(), lowClip, kSpatialBlend);
    runSound = AddLoopingSound(*gameObject(), hightClip, kSpatialBlend);
    motoSound->setPitch(motoPitch);
    car = GetComponent<VehicleController>();
}

void AudioCtrl::Update() {
    if (!motoSound || !runSound) {
        return;
    }
    if (!car || !car->rigibody || TimeManager::scale() == 0) {
        // Both sounds are cut at once here, not faded; afterwards they fade in again from 0.
        motoSound->setVolume(0);
        runSound->setVolume(0);
        return;
    }
    const float step = engine::Time::deltaTime();
    const float throttle =
        car->ThrottleAxisName.empty() ? 0.0f : virtualinput::VirtualInput::GetAxis(car->ThrottleAxisName);
    if (throttle != 0) {
        // At speed 3 the pitch is 0.3, which with a maxPitch of 0.6 gives a ratio of 0.5, so both
        // volumes head for one half. From speed 6 on, the run sound heads for full volume.
        pitch = engine::Math::Clamp(glm::length(car->rigibody->velocity()) * kSpeedToPitch, 0.0f, maxPitch);
        // A maximum pitch of 0 has no range to fade over: the engine stays on its idle sound.
        const float ratio = maxPitch > 0 ? pitch / maxPitch : 0.0f;
        runSound->setVolume(engine::Math::MoveTowards(runSound->volume(), ratio, step));
        motoSound->setVolume(engine::Math::MoveTowards(motoSound->volume(), 1 - ratio, step));
    } else {
        // Each step is the frame time, so a full fade takes one second, and a pitch of 0.6 falls
        // to 0 in 0.6 s.
        motoSound->setVolume(engine::Math::MoveTowards(motoSound->volume(), 1, step));
        runSound->setVolume(engine::Math::MoveTowards(runSound->volume(), 0, step));
        pitch = engine::Math::MoveTowards(pitch, 0, step);
    }
    runSound->setPitch(pitch);
}

} // namespace parkgame
