#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// A looping sound added to a ride-able vehicle, muted by the sound switch and while game time is frozen,
// and started at once.
engine::AudioSource* AddLoopingSound(engine::GameObject& owner, std::shared_ptr<engine::AudioClip> clip,
                                     float spatialBlend);

} // namespace parkgame
