#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "src/game/Helicopter.h"

namespace parkgame {

// The rotor sound, whose pitch and volume follow the helicopter's power.
class HelicopterAudioCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(HelicopterAudioCtrl, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> audioClip;
    // Spatial blend.
    float effect3D = 0.1f;
    engine::Ref<engine::AudioSource> audioSound;
    engine::Ref<Helicopter> helicopter;

    static void Describe(engine::TypeBuilder<HelicopterAudioCtrl>& t);

    void Start() override;
    void Update() override;
};

} // namespace parkgame
