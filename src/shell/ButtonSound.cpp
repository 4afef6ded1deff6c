/*
 * On start, adds an audio source to its own object, hands it to SoundSetting and gives it the
 * non-looping click clip.
 */
#include "src/shell/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "src/shell/SoundSetting.h"

namespace parkgame {

void ButtonSound::Start() {
    source = gameObject()->AddComponent<engine::AudioSource>();
    SoundSetting::AdditionSoundAudio(source.get(), false);
    source->setClip(click);
    source->loop = false;
}

} // namespace parkgame
