#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "src/game/VehicleController.h"

namespace parkgame {

// A ride-able vehicle's engine sound: idling on `lowClip`, cross-fading to `hightClip` as the vehicle
// speeds up under throttle.
class AudioCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(AudioCtrl, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> lowClip;
    std::shared_ptr<engine::AudioClip> hightClip;
    float motoPitch = 0.6f;
    float maxPitch = 0.6f;
    engine::Ref<engine::AudioSource> motoSound;
    engine::Ref<engine::AudioSource> runSound;
    engine::Ref<VehicleController> car;
    float pitch = 0;

    static void Describe(engine::TypeBuilder<AudioCtrl>& t);

    void Start() override;
    void Update() override;
};

} // namespace parkgame
