/*
 * Attaches a new audio source to the owner, hands it to SoundSetting before playback starts, and
 * returns it; each call adds another source.
 */
#include "src/game/RideSound.h"

#include "src/shell/SoundSetting.h"

namespace parkgame {

engine::AudioSource* AddLoopingSound(engine::GameObject& owner, std::shared_ptr<engine::AudioClip> clip,
                                     float spatialBlend) {
    auto* source = owner.AddComponent<engine::AudioSource>();
    source->setClip(std::move(clip));
    SoundSetting::AdditionSoundAudio(source, true);
    source->setSpatialBlend(spatialBlend);
    source->loop = true;
    source->Play();
    return source;
}

} // namespace parkgame
