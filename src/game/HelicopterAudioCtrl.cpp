/*
 * Drives a looping rotor sound from the helicopter's powerValue, starting silent and setting pitch
 * and volume anew each frame.
 */
#include "src/game/HelicopterAudioCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "src/game/RideSound.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

namespace {
// The sound is at full pitch and volume a little before full power.
constexpr float kPowerToSound = 1.2f;
} // namespace

void HelicopterAudioCtrl::Describe(engine::TypeBuilder<HelicopterAudioCtrl>& t) {
    t.field("audioClip", &HelicopterAudioCtrl::audioClip).field("effect3D", &HelicopterAudioCtrl::effect3D);
}

void HelicopterAudioCtrl::Start() {
    audioSound = AddLoopingSound(*gameObject(), audioClip, effect3D);
    audioSound->setVolume(0);
    audioSound->setPitch(0);
    helicopter = GetComponent<Helicopter>();
}

void HelicopterAudioCtrl::Update() {
    if (!audioSound) {
        return;
    }
    // Half power gives 0.6; from about 0.83 the clamp holds the level at 1.
    const float level = helicopter ? engine::Math::Clamp01(helicopter->powerValue * kPowerToSound) : 0.0f;
    audioSound->setPitch(level);
    // Muted at time scale zero, when the power stands still and would keep the sound going.
    audioSound->setVolume(TimeManager::scale() == 0 ? 0.0f : level);
}

} // namespace parkgame
