#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "packages/audiomanager/AudioLibrary.h"

namespace audiomanager {

// Plays the game's named sounds and owns its playlists. One manager serves the running scenes: the
// first to wake, kept across scene loads unless told otherwise; a later one removes itself. When it
// wakes it reads its sounds and playlists from data/resources/<dataPath>.json, gives every sound
// variation an audio source on an object of its own below the manager, and makes a playlist
// controller when there is none.
//
// The static calls go to that manager; without one they report it (once until one appears) and
// play nothing.
class AudioManager : public engine::Behaviour {
    ENGINE_COMPONENT(AudioManager, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<AudioManager>& t);

    std::string dataPath = "Audio/AudioManager";
    bool persistBetweenScenes = true;

    static engine::Ref<AudioManager> Instance();

    // Plays a variation of the named sound at `volume` (times the variation's, the sound's and the
    // sound-effects volume), at `pitch` or the variation's own, after `delay` seconds of game time.
    // False when there is no such sound (reported) or every variation is playing already.
    static bool PlaySound(std::string_view soundName, float volume = 1, std::optional<float> pitch = std::nullopt,
                          float delay = 0);
    // The same, placed in the world at the position of `at`.
    static bool PlaySound3DAtTransform(std::string_view soundName, const engine::Transform* at, float volume = 1,
                                       std::optional<float> pitch = std::nullopt, float delay = 0);
    // The same as PlaySound, giving the audio source of the variation that plays; empty when none does.
    static engine::Ref<engine::AudioSource> PlaySoundAndGetSource(std::string_view soundName, float volume = 1,
                                                                  std::optional<float> pitch = std::nullopt,
                                                                  float delay = 0);
    static bool IsSoundPlaying(std::string_view soundName);
    static void StopAllOfSound(std::string_view soundName);
    // Lowers every playing variation of the sound to silence over `seconds` of real time, then stops it.
    static void FadeOutAllOfSound(std::string_view soundName, float seconds);

    // Playlists, through the playlist controller.
    static bool StartPlaylist(std::string_view playlistName);
    static void PlayNextPlaylistClip();
    static void PauseAllPlaylists();
    static void UnpauseAllPlaylists();
    static void StopAllPlaylists();

    // Replaces the sounds and playlists with those of a data file; false when nothing could be read.
    bool LoadData(std::string_view resourcePath);
    void AddSound(SoundGroup sound);
    void AddPlaylist(Playlist playlist);
    const Playlist* FindPlaylist(std::string_view playlistName) const;
    // Sets the volumes of the playing variations again, after the sound-effects volume changed.
    void ApplyVolumes();

    void Awake() override;
    void Update() override;

private:
    struct Voice {
        engine::Ref<engine::AudioSource> source;
        float requestedVolume = 1;
        bool fading = false;
        double fadeElapsed = 0;
        double fadeDuration = 0;
    };
    struct LiveSound {
        SoundGroup sound;
        engine::Ref<engine::GameObject> holder;
        std::vector<Voice> voices;
    };

    LiveSound* FindSound(std::string_view soundName);
    // FindSound that reports a name it doesn't know.
    LiveSound* Sound(std::string_view soundName);
    engine::Ref<engine::AudioSource> Play(std::string_view soundName, float volume, std::optional<float> pitch,
                                          float delay, const engine::Transform* at);
    void ApplyVolume(const LiveSound& sound, std::size_t variation) const;
    void ClearSounds();

    std::vector<LiveSound> sounds_;
    std::vector<Playlist> playlists_;
};

} // namespace audiomanager
