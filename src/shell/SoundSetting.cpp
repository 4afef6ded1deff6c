/*
 * Stores the sound and music switches and applies them to registered audio sources, toggles and
 * playlists. A toggle reaches setMixerMuted or setMusicMuted through OnSound or OnMusic; these
 * write the persistent volume, then pass the source lists to ToggleMute. State flows back through
 * FreshState, which sets the toggles from the stored volumes. The lists and the freeze flag are
 * static and shared by all instances, whose Update compares the flag with the game's freeze state.
 */
#include "src/shell/SoundSetting.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "packages/audiomanager/PersistentAudioSettings.h"
#include "packages/audiomanager/PlaylistController.h"
#include "packages/tween/Tweens.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

namespace {

using audiomanager::AudioManager;
using audiomanager::PersistentAudioSettings;

// The lists and the checker belong to one run of the engine.
const engine::SystemRegistration forgetOnReset(engine::Stage::Reset, 0, [] {
    SoundSetting::soundSettingList.clear();
    SoundSetting::additionSoundList.clear();
    SoundSetting::additionSoundMuteInTimeFreezeList.clear();
    SoundSetting::additionMusicList.clear();
    SoundSetting::preNotMuteTimeFreeze = false;
    SoundSetting::TimeFreezeChecker.reset();
});

std::string RealTime() {
    return engine::text::FormatDouble(engine::Time::realtimeSinceStartup());
}

} // namespace

void SoundSetting::Describe(engine::TypeBuilder<SoundSetting>& t) {
    t.field("debugLog", &SoundSetting::debugLog)
        .field("addChangeEventListener", &SoundSetting::addChangeEventListener)
        .field("music", &SoundSetting::music)
        .field("sound", &SoundSetting::sound)
        .field("audioManagerInstance", &SoundSetting::audioManagerInstance)
        .field("hasInit", &SoundSetting::hasInit)
        .field("nowScene", &SoundSetting::nowScene)
        .op("OnSound", &SoundSetting::OnSound)
        .op("OnMusic", &SoundSetting::OnMusic)
        .op("OnSoundToggle", &SoundSetting::OnSoundToggle)
        .op("OnMusicToggle", &SoundSetting::OnMusicToggle)
        .op("FreshState", &SoundSetting::FreshState);
}

bool SoundSetting::MixerMuted() {
    return PersistentAudioSettings::isSoundEffectsVolumeSet() && PersistentAudioSettings::soundEffectsVolume() == 0;
}

void SoundSetting::setMixerMuted(bool muted) {
    PersistentAudioSettings::setSoundEffectsVolume(muted ? 0.0f : 1.0f);
    ToggleMute(additionSoundList, muted);
    // Muting applies at any time, but unmuting during a freeze must not wake the freeze list.
    // Those sources are unmuted when the freeze ends, by CheckTimeScaleAdditionMixerMuted.
    if (muted || !IsTimeFreeze()) {
        ToggleMute(additionSoundMuteInTimeFreezeList, muted);
    }
}

bool SoundSetting::MusicMuted() {
    return PersistentAudioSettings::isMusicVolumeSet() && PersistentAudioSettings::musicVolume() == 0;
}

void SoundSetting::setMusicMuted(bool muted) {
    PersistentAudioSettings::setMusicVolume(muted ? 0.0f : 1.0f);
    ToggleMute(additionMusicList, muted);
    if (muted) {
        AudioManager::PauseAllPlaylists();
    } else {
        AudioManager::UnpauseAllPlaylists();
    }
}

bool SoundSetting::IsTimeFreeze() {
    return TimeManager::IsTimeFreeze();
}

void SoundSetting::AdditionSoundAudio(engine::AudioSource* source, bool muteInTimeFreeze) {
    // Makes sure an instance exists whose Update follows the freeze state, even in a scene without
    // a SoundSetting of its own.
    CheckTimeFreezeCheckerManager();
    // AddToList returns false for null as well as for a listed source, so `source` can be
    // dereferenced inside the branch.
    if (AddToList(muteInTimeFreeze ? additionSoundMuteInTimeFreezeList : additionSoundList, source)) {
        source->mute = MixerMuted();
    }
}

void SoundSetting::AdditionSoundAudio(const AudioSources& sources, bool muteInTimeFreeze) {
    CheckTimeFreezeCheckerManager();
    AudioSources& list = muteInTimeFreeze ? additionSoundMuteInTimeFreezeList : additionSoundList;
    for (const engine::Ref<engine::AudioSource>& source : sources) {
        AddToList(list, source.get());
    }
    // Covers every source passed in, including those already listed. Unlike the single-source
    // overload, which only sets the mute flag, this also pauses or unpauses.
    ToggleMute(sources, MixerMuted());
}

void SoundSetting::AdditionMusicAudio(engine::AudioSource* source) {
    if (AddToList(additionMusicList, source)) {
        source->mute = MusicMuted();
    }
}

void SoundSetting::AdditionMusicAudio(const AudioSources& sources) {
    for (const engine::Ref<engine::AudioSource>& source : sources) {
        AddToList(additionMusicList, source.get());
    }
    ToggleMute(sources, MusicMuted());
}

// The toggle says "on" while the setter takes "muted", hence the negation. The toggles of other
// instances are not refreshed from here.
void SoundSetting::OnSound(bool ison) {
    setMixerMuted(!ison);
}

void SoundSetting::OnMusic(bool ison) {
    setMusicMuted(!ison);
}

void SoundSetting::OnSoundToggle() {
    setMixerMuted(!MixerMuted());
    // The refresh sets each toggle from the state just stored, so if that raises a value change,
    // OnSound writes the same state again and nothing flips back.
    ForceAllFreshState();
}

void SoundSetting::OnMusicToggle() {
    setMusicMuted(!MusicMuted());
    ForceAllFreshState();
}

void SoundSetting::Start() {
    soundSettingList.emplace_back(this);
    Init();
}

// Runs its body once per instance; `hasInit` keeps a repeated call from adding the toggle
// listeners twice.
void SoundSetting::Init() {
    if (hasInit) {
        return;
    }
    CheckTimeFreezeCheckerManager();
    hasInit = true;
    if (addChangeEventListener) {
        // The listeners test this Ref, so a toggle that outlives the component calls nothing.
        engine::Ref<SoundSetting> self(this);
        if (sound) {
            sound->onValueChanged.AddListener([self](bool on) {
                if (self) {
                    self->OnSound(on);
                }
            });
        }
        if (music) {
            music->onValueChanged.AddListener([self](bool on) {
                if (self) {
                    self->OnMusic(on);
                }
            });
        }
    }
    FreshState();
    FreshStaticList();
}

void SoundSetting::FreshState() {
    if (debugLog) {
        engine::Debug::LogError(name() + " -> FreshState " + RealTime(), this);
    }
    if (sound) {
        sound->setIsOn(!MixerMuted());
        LogToggle(" -> sound toggle item (", sound);
    }
    if (music) {
        music->setIsOn(!MusicMuted());
        LogToggle(" -> music toggle item (", music);
    }
}

// Reads the toggle without a check when `debugLog` is on, so callers must pass one that exists.
void SoundSetting::LogToggle(const char* what, const engine::Ref<engine::Toggle>& toggle) const {
    if (debugLog) {
        engine::Debug::LogError(name() + what + (toggle->isOn() ? "True" : "False") + ") " + RealTime(), this);
    }
}

// Points at the static lists instead of copying them, so the views follow later changes without
// another call.
void SoundSetting::FreshStaticList() {
    viewAdditionSoundList = &additionSoundList;
    viewAdditionSoundMuteInTimeFreezeList = &additionSoundMuteInTimeFreezeList;
    viewAdditionMusicList = &additionMusicList;
}

void SoundSetting::ForceAllFreshState() {
    // Instances do not take themselves off the list when destroyed, so dead entries are dropped
    // here.
    std::erase_if(soundSettingList, [](const engine::Ref<SoundSetting>& setting) { return !setting; });
    // A refresh can reach code that starts another SoundSetting; walk a copy.
    std::vector<engine::Ref<SoundSetting>> settings = soundSettingList;
    for (const engine::Ref<SoundSetting>& setting : settings) {
        // Tested again because an earlier refresh in this loop may have destroyed a later entry.
        if (setting) {
            setting->FreshState();
        }
    }
}

void SoundSetting::CheckTimeFreezeCheckerManager() {
    if (TimeFreezeChecker) {
        return;
    }
    engine::Ref<engine::GameObject> checker = engine::GameObject::Create(kTimeFreezeCheckerName);
    // Must be assigned before the new component's Start runs: its Init comes back to this method
    // and would otherwise create another checker.
    TimeFreezeChecker = checker->AddComponent<SoundSetting>();
    engine::Object::DontDestroyOnLoad(checker.get());
}

void SoundSetting::Update() {
    // The flag is shared, so the first instance to see a change applies it and the others then
    // find both sides equal.
    if (preNotMuteTimeFreeze != IsTimeFreeze()) {
        CheckTimeScaleAdditionMixerMuted();
    }
    CheckAudioManagerInstance();
}

void SoundSetting::CheckTimeScaleAdditionMixerMuted() {
    // While sound is off the list is muted anyway. Returning before the flag is updated keeps the
    // mismatch, so a freeze that began in the meantime is still picked up once sound is on: the
    // flag is false, the freeze true, and the next Update applies it.
    if (MixerMuted()) {
        return;
    }
    preNotMuteTimeFreeze = IsTimeFreeze();
    ToggleMute(additionSoundMuteInTimeFreezeList, preNotMuteTimeFreeze);
}

void SoundSetting::CheckAudioManagerInstance() {
    engine::Scene active = engine::SceneManager::GetActiveScene();
    // The scene is held in a local so that a name returned by reference stays valid through the
    // method.
    const std::string& scene = active.name();
    if (audioManagerInstance) {
        nowScene = scene;
        return;
    }
    // Without an audio manager the work below is done once per change of scene name, not every
    // frame.
    if (scene == nowScene) {
        return;
    }
    nowScene = scene;
    audioManagerInstance = AudioManager::Instance();
    // Writing back the value just read looks idle, but the setters also mute the sources and pause
    // or unpause the playlists. A switch with nothing stored reads as on, so this stores 1 for it.
    setMusicMuted(MusicMuted());
    setMixerMuted(MixerMuted());
}

void SoundSetting::ToggleMute(const AudioSources& sources, bool mute) {
    for (const engine::Ref<engine::AudioSource>& source : sources) {
        // A source already in the wanted state is left out entirely, so repeating a call does not
        // resume one that its owner has paused.
        if (!source || source->mute == mute) {
            continue;
        }
        source->mute = mute;
        if (mute && source->isPlaying()) {
            source->Pause();
        } else if (!mute && !source->isPlaying()) {
            source->UnPause();
        }
    }
}

bool SoundSetting::AddToList(AudioSources& list, engine::AudioSource* source) {
    RemoveNullElement(list);
    // Sources are compared by address, which keeps each one in a list at most once.
    if (source == nullptr ||
        std::any_of(list.begin(), list.end(), [source](const auto& each) { return each.get() == source; })) {
        return false;
    }
    list.emplace_back(source);
    return true;
}

void SoundSetting::RemoveNullElement(AudioSources& list) {
    std::erase_if(list, [](const engine::Ref<engine::AudioSource>& source) { return !source; });
}

void SoundSetting::PlaySound(const std::string& name, float volume, float pitch, float delay) {
    if (!name.empty()) {
        AudioManager::PlaySound(name, volume, pitch, delay);
    }
}

// A literal 0 as second argument fits this overload as a null pointer and the other as a volume,
// so such a call is ambiguous; write 0.0f for a volume.
void SoundSetting::PlaySound(const std::string& name, const engine::Transform* parent, float volume, float pitch,
                             float delay) {
    if (!name.empty()) {
        AudioManager::PlaySound3DAtTransform(name, parent, volume, pitch, delay);
    }
}

void SoundSetting::PlaySoundDelay(const std::string& name, float delay) {
    // The empty-name check is left to PlaySound.
    PlaySound(name, 1, 1, delay);
}

engine::Ref<engine::AudioSource> SoundSetting::PlaySoundWithReturn(const std::string& name, float volume) {
    if (name.empty()) {
        return {};
    }
    return AudioManager::PlaySoundAndGetSource(name, volume);
}

void SoundSetting::StopSound(const std::string& name) {
    AudioManager::StopAllOfSound(name);
}

void SoundSetting::FadeOutAllOfSound(const std::string& name, float fadeTime) {
    AudioManager::FadeOutAllOfSound(name, fadeTime);
}

void SoundSetting::PlayMusic(const std::string& name, float delay, bool ignoreTimeScale) {
    if (name.empty()) {
        return;
    }
    // A delay of zero or less starts the playlist within this call, without going through the
    // tween.
    if (delay <= 0) {
        StartPlaylist(name);
        return;
    }
    // The name is captured by value because the caller's string may be gone when the delay ends.
    // StartPlaylist compares it with what is playing at that moment, not at the time of the
    // request.
    tween::DelayedCall(
        delay, [name] { StartPlaylist(name); }, ignoreTimeScale);
}

void SoundSetting::StartPlaylist(const std::string& name) {
    engine::Ref<audiomanager::PlaylistController> controller = audiomanager::PlaylistController::Instance();
    // A playlist with the right name that is not playing is started again; only a playing one is
    // left to go on.
    if (!controller || !controller->isPlaying() || controller->currentPlaylistName() != name) {
        AudioManager::StartPlaylist(name);
    }
}

// Leaves the stored switch and the registered music sources alone, so MusicMuted() does not
// change. A later setMusicMuted(false) unpauses the playlists again.
void SoundSetting::PauseMusic() {
    AudioManager::PauseAllPlaylists();
}

void SoundSetting::ResumeMusic() {
    AudioManager::UnpauseAllPlaylists();
}

void SoundSetting::StopMusic() {
    AudioManager::StopAllPlaylists();
}

} // namespace parkgame
