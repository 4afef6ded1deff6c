#pragma once

#include <string_view>

namespace audiomanager {

// The player's sound-effects and music volumes, 0..1, kept in the preferences store so that they
// outlive the run. A volume never set reads as 1. Setting one applies it at once to the sounds and
// the music that are playing.
class PersistentAudioSettings {
public:
    static constexpr std::string_view kSoundEffectsVolumeKey = "AudioManager.SoundEffectsVolume";
    static constexpr std::string_view kMusicVolumeKey = "AudioManager.MusicVolume";

    static float soundEffectsVolume();
    static void setSoundEffectsVolume(float volume);
    static bool isSoundEffectsVolumeSet();

    static float musicVolume();
    static void setMusicVolume(float volume);
    static bool isMusicVolumeSet();
};

} // namespace audiomanager
