#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"
#include "packages/audiomanager/AudioManager.h"

namespace parkgame {

// The game's sound and music switches and everything that follows them. The switches are the audio
// manager's persistent sound-effects and music volumes (1 on, 0 off), so they outlive the run.
// Components that play through audio sources of their own register them here, so that the sound or
// music switch mutes them too; a sound source may also ask to be muted while game time is frozen.
//
// An instance holds the switch toggles of a screen. One more instance, on the kept object
// "SoundsTimeFreezeChecker", makes sure that the per-frame checks run in every scene.
class SoundSetting : public engine::Behaviour {
    ENGINE_COMPONENT(SoundSetting, engine::Behaviour)
public:
    using AudioSources = std::vector<engine::Ref<engine::AudioSource>>;

    static constexpr const char* kTimeFreezeCheckerName = "SoundsTimeFreezeChecker";

    bool debugLog = false;
    // Binds the toggles' value changes to OnSound and OnMusic.
    bool addChangeEventListener = true;
    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> sound;
    engine::Ref<audiomanager::AudioManager> audioManagerInstance;
    // The static lists, for inspection.
    const AudioSources* viewAdditionSoundList = nullptr;
    const AudioSources* viewAdditionSoundMuteInTimeFreezeList = nullptr;
    const AudioSources* viewAdditionMusicList = nullptr;
    bool hasInit = false;
    std::string nowScene;

    // Every SoundSetting that has started, in order.
    static inline std::vector<engine::Ref<SoundSetting>> soundSettingList;
    static inline AudioSources additionSoundList;
    static inline AudioSources additionSoundMuteInTimeFreezeList;
    static inline AudioSources additionMusicList;
    // The freeze state last applied to the freeze list.
    static inline bool preNotMuteTimeFreeze = false;
    static inline engine::Ref<SoundSetting> TimeFreezeChecker;

    static void Describe(engine::TypeBuilder<SoundSetting>& t);

    // Sound is off: a sound-effects volume is stored and it is 0. Nothing stored means on.
    static bool MixerMuted();
    // Stores the switch and mutes or unmutes the registered sound sources; while game time is frozen
    // an unmute leaves the freeze list muted.
    static void setMixerMuted(bool muted);
    static bool MusicMuted();
    // Stores the switch, mutes or unmutes the registered music sources and pauses or unpauses all
    // playlists.
    static void setMusicMuted(bool muted);
    static bool IsTimeFreeze();

    // Registers a source of sound effects; a source registered while sound is off is muted at once.
    static void AdditionSoundAudio(engine::AudioSource* source, bool muteInTimeFreeze);
    static void AdditionSoundAudio(const AudioSources& sources, bool muteInTimeFreeze);
    static void AdditionMusicAudio(engine::AudioSource* source);
    static void AdditionMusicAudio(const AudioSources& sources);

    // The toggles' handlers.
    void OnSound(bool ison);
    void OnMusic(bool ison);
    // Flip a switch and refresh the toggles of every SoundSetting.
    void OnSoundToggle();
    void OnMusicToggle();

    void Init();
    void FreshState();
    void FreshStaticList();
    static void ForceAllFreshState();
    static void CheckTimeFreezeCheckerManager();
    static void CheckTimeScaleAdditionMixerMuted();
    // After a scene change without an audio manager, writes both switches again, which re-applies
    // the mutes and the playlist pause.
    void CheckAudioManagerInstance();

    // Mutes a playing source and pauses it, or unmutes a source and lets a paused one go on.
    static void ToggleMute(const AudioSources& sources, bool mute);
    // Adds a source that exists and is not listed yet; destroyed entries are dropped first.
    static bool AddToList(AudioSources& list, engine::AudioSource* source);
    static void RemoveNullElement(AudioSources& list);

    // Named sounds and playlists of the audio manager; an empty name does nothing.
    static void PlaySound(const std::string& name, float volume = 1, float pitch = 1, float delay = 0);
    static void PlaySound(const std::string& name, const engine::Transform* parent, float volume = 1, float pitch = 1,
                          float delay = 0);
    static void PlaySoundDelay(const std::string& name, float delay);
    // Plays at the volume with the variation's own pitch; the source that plays, or none.
    static engine::Ref<engine::AudioSource> PlaySoundWithReturn(const std::string& name, float volume);
    static void StopSound(const std::string& name);
    static void FadeOutAllOfSound(const std::string& name, float fadeTime);
    static void PlayMusic(const std::string& name, float delay, bool ignoreTimeScale);
    // Starts the playlist unless it is the one playing already.
    static void StartPlaylist(const std::string& name);
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();

    void Start() override;
    void Update() override;

private:
    void LogToggle(const char* what, const engine::Ref<engine::Toggle>& toggle) const;
};

} // namespace parkgame
