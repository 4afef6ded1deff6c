/*
 * Eases one value, `power`, towards 1 while `isOpen` is set and towards 0 otherwise, and drives
 * the brush turn and the sound pitch from it each frame. Emission doesn't follow that ramp: it
 * switches at once, when `isopenpar` is found to differ from `isOpen`. Callers therefore only need
 * to set `isOpen`.
 */
#include "src/game/SweeperAnimatCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "src/shell/SoundSetting.h"

namespace parkgame {

namespace {
constexpr float kOpenEmission = 4;
} // namespace

void SweeperAnimatCtrl::Describe(engine::TypeBuilder<SweeperAnimatCtrl>& t) {
    t.field("power", &SweeperAnimatCtrl::power)
        .field("powerSpeed", &SweeperAnimatCtrl::powerSpeed)
        .field("rotateL", &SweeperAnimatCtrl::rotateL)
        .field("rotateR", &SweeperAnimatCtrl::rotateR)
        .field("audio", &SweeperAnimatCtrl::audio)
        .field("rotateSpeed", &SweeperAnimatCtrl::rotateSpeed)
        .field("isOpen", &SweeperAnimatCtrl::isOpen)
        .field("pars", &SweeperAnimatCtrl::pars)
        .op("OpenPar", &SweeperAnimatCtrl::OpenPar)
        .op("ClosePar", &SweeperAnimatCtrl::ClosePar)
        .op("GetParticles", &SweeperAnimatCtrl::GetParticles);
}

void SweeperAnimatCtrl::Start() {
    if (audio) {
        SoundSetting::AdditionSoundAudio(audio.get(), true);
        audio->Play();
    }
    // Matches the initial `isopenpar`, so the particles stay off until the first opening.
    SetEmission(0);
}

void SweeperAnimatCtrl::Update() {
    const float dt = engine::Time::deltaTime();
    if (isOpen) {
        // MoveTowards stops at the limit; with a `powerSpeed` of 1 the full ramp takes one second.
        power = engine::Math::MoveTowards(power, 1, powerSpeed * dt);
        if (!isopenpar) {
            OpenPar();
        }
    } else {
        if (isopenpar) {
            ClosePar();
        }
        power = engine::Math::MoveTowards(power, 0, powerSpeed * dt);
    }
    if (audio) {
        audio->setPitch(power);
    }
    // At 200 degrees per second, full power and a 0.02 s frame this is 4 degrees; the right
    // brushes take the opposite sign.
    const float turn = rotateSpeed * power * dt;
    for (const engine::Ref<engine::Transform>& brush : rotateL) {
        if (brush) {
            brush->Rotate(engine::Vector3(0, 0, turn));
        }
    }
    for (const engine::Ref<engine::Transform>& brush : rotateR) {
        if (brush) {
            brush->Rotate(engine::Vector3(0, 0, -turn));
        }
    }
}

// Called directly while `isOpen` is false, this lasts only until the next Update, which closes the
// emission again.
void SweeperAnimatCtrl::OpenPar() {
    isopenpar = true;
    SetEmission(kOpenEmission);
}

void SweeperAnimatCtrl::ClosePar() {
    isopenpar = false;
    SetEmission(0);
}

void SweeperAnimatCtrl::SetEmission(float rate) {
    for (const engine::Ref<engine::ParticleSystem>& system : pars) {
        if (system) {
            system->emission.rateOverTime = rate;
        }
    }
}

void SweeperAnimatCtrl::GetParticles() {
    pars.clear();
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        pars.emplace_back(system);
    }
}

} // namespace parkgame
