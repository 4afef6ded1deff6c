#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// The cleaner's brushes: they spin up while open and down while closed, the brush sound's pitch
// follows their speed, and the brush particles emit only while open.
class SweeperAnimatCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(SweeperAnimatCtrl, engine::Behaviour)
public:
    // 0 to 1: brush speed and sound pitch.
    float power = 0;
    // Change of power per second.
    float powerSpeed = 1;
    std::vector<engine::Ref<engine::Transform>> rotateL;
    std::vector<engine::Ref<engine::Transform>> rotateR;
    engine::Ref<engine::AudioSource> audio;
    // Degrees per second at full power.
    float rotateSpeed = 200;
    bool isOpen = false;
    std::vector<engine::Ref<engine::ParticleSystem>> pars;
    bool isopenpar = false;

    static void Describe(engine::TypeBuilder<SweeperAnimatCtrl>& t);

    void OpenPar();
    void ClosePar();
    // Design time: the particle systems under the brush.
    void GetParticles();

    void Start() override;
    void Update() override;

private:
    void SetEmission(float rate);
};

} // namespace parkgame
