/*
 * Plays named sounds through audio sources made ahead of time, and passes playlist calls on to
 * PlaylistController. The static calls reach one manager held in file-wide state: Awake claims
 * that place, loads the data and so builds an object for each sound with a source for each
 * variation below it. Play picks an idle source, sets it up and starts it, while Update carries
 * the fades forward. A volume is worked out from its factors each time, so a changed setting can
 * reach sounds that are already playing.
 */
#include "packages/audiomanager/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Systems.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "packages/audiomanager/PersistentAudioSettings.h"
#include "packages/audiomanager/PlaylistController.h"

namespace audiomanager {

namespace {

// `missingReported` holds back repeats of the missing-manager error until a manager wakes or the
// engine resets.
struct ManagerState {
    engine::Ref<AudioManager> instance;
    bool missingReported = false;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

// Puts a fresh state in place at the engine's reset, so neither the manager nor the flag carries
// over into the next run.
const engine::SystemRegistration resetRegistration(engine::Stage::Reset, 0, [] { State() = ManagerState{}; });

// The error is logged once, so it names only the first call that found no manager.
AudioManager* Manager(const char* call) {
    if (AudioManager* manager = State().instance.get()) {
        return manager;
    }
    if (!State().missingReported) {
        State().missingReported = true;
        engine::Debug::LogError(std::string("AudioManager.") + call +
                                ": there is no audio manager in the scene, so no sound plays");
    }
    return nullptr;
}

// Unlike Manager, this reports a missing controller on every call.
PlaylistController* Controller(const char* call) {
    if (PlaylistController* controller = PlaylistController::Instance().get()) {
        return controller;
    }
    engine::Debug::LogError(std::string("AudioManager.") + call + ": there is no playlist controller");
    return nullptr;
}

// Takes the method as a pointer so that pause, unpause and stop share one loop. When no controller
// is found, nothing happens and nothing is logged.
void ForEachController(void (PlaylistController::*change)()) {
    for (PlaylistController* controller : engine::Objects::FindObjectsOfType<PlaylistController>()) {
        (controller->*change)();
    }
}

} // namespace

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.field("dataPath", &AudioManager::dataPath).field("persistBetweenScenes", &AudioManager::persistBetweenScenes);
}

engine::Ref<AudioManager> AudioManager::Instance() {
    return State().instance;
}

void AudioManager::Awake() {
    // Returning early keeps a second manager from taking over the instance, loading data or
    // building sources of its own.
    if (AudioManager* current = State().instance.get(); current != nullptr && current != this) {
        engine::Debug::Log("A second audio manager on '" + gameObject()->name() + "' removes itself; '" +
                           current->gameObject()->name() + "' plays the sounds");
        engine::Object::Destroy(gameObject());
        return;
    }
    State().instance = this;
    State().missingReported = false;
    if (persistBetweenScenes) {
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    LoadData(dataPath);
    // A controller that exists already is kept. The data is loaded first, so the playlists are in
    // place before a new controller is added.
    if (!PlaylistController::Instance()) {
        auto holder = engine::GameObject::Create("PlaylistController");
        holder->transform()->SetParent(transform(), false);
        holder->AddComponent<PlaylistController>();
    }
}

// The old content goes even when the new file gives nothing, so false also means that the manager
// is now empty.
bool AudioManager::LoadData(std::string_view resourcePath) {
    AudioLibrary library = AudioLibrary::Load(resourcePath);
    ClearSounds();
    playlists_.clear();
    const bool found = !library.sounds.empty() || !library.playlists.empty();
    for (SoundGroup& sound : library.sounds) {
        AddSound(std::move(sound));
    }
    for (Playlist& playlist : library.playlists) {
        AddPlaylist(std::move(playlist));
    }
    return found;
}

void AudioManager::ClearSounds() {
    for (const LiveSound& sound : sounds_) {
        if (sound.holder) {
            engine::Object::Destroy(sound.holder.get());
        }
    }
    sounds_.clear();
}

// A name already taken is reported and the new sound dropped; the first one stays as it was.
void AudioManager::AddSound(SoundGroup sound) {
    if (FindSound(sound.name) != nullptr) {
        engine::Debug::LogError("AudioManager: there is a sound named '" + sound.name + "' already", this);
        return;
    }
    LiveSound live;
    live.holder = engine::GameObject::Create(sound.name);
    live.holder->transform()->SetParent(transform(), false);
    // Every variation gets a voice, even one without a clip, and in the same order: Play and
    // ApplyVolume use one index for both lists.
    for (const SoundVariation& variation : sound.variations) {
        auto object = engine::GameObject::Create(variation.clip ? variation.clip->name : sound.name);
        object->transform()->SetParent(live.holder->transform(), false);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->setClip(variation.clip);
        live.voices.push_back(Voice{source});
    }
    // Moved last, because the lines above still read the name and the variations from `sound`.
    live.sound = std::move(sound);
    sounds_.push_back(std::move(live));
}

void AudioManager::AddPlaylist(Playlist playlist) {
    if (FindPlaylist(playlist.name) != nullptr) {
        engine::Debug::LogError("AudioManager: there is a playlist named '" + playlist.name + "' already", this);
        return;
    }
    playlists_.push_back(std::move(playlist));
}

// The pointer leads into sounds_ and holds only until a sound is added or the list is cleared, so
// callers use it within one call and don't store it.
AudioManager::LiveSound* AudioManager::FindSound(std::string_view soundName) {
    auto found = std::find_if(sounds_.begin(), sounds_.end(),
                              [soundName](const LiveSound& sound) { return sound.sound.name == soundName; });
    return found == sounds_.end() ? nullptr : &*found;
}

// The pointer leads into playlists_; don't keep it across AddPlaylist or LoadData.
const Playlist* AudioManager::FindPlaylist(std::string_view playlistName) const {
    auto found = std::find_if(playlists_.begin(), playlists_.end(),
                              [playlistName](const Playlist& playlist) { return playlist.name == playlistName; });
    return found == playlists_.end() ? nullptr : &*found;
}

AudioManager::LiveSound* AudioManager::Sound(std::string_view soundName) {
    LiveSound* sound = FindSound(soundName);
    if (sound == nullptr) {
        engine::Debug::LogError("AudioManager: there is no sound named '" + std::string(soundName) + "'", this);
    }
    return sound;
}

engine::Ref<engine::AudioSource> AudioManager::Play(std::string_view soundName, float volume,
                                                    std::optional<float> pitch, float delay,
                                                    const engine::Transform* at) {
    LiveSound* sound = Sound(soundName);
    if (sound == nullptr) {
        return {};
    }
    // Has to come before the clamp below, since std::clamp lets NaN through unchanged.
    if (!std::isfinite(volume) || !std::isfinite(delay) || (pitch && !std::isfinite(*pitch))) {
        engine::Debug::LogError("AudioManager: the sound '" + std::string(soundName) +
                                    "' can't play at a volume, pitch or delay that is no number",
                                this);
        return {};
    }
    // Collects the voices that are free. When all are busy the call gives an empty result without
    // a message, so a sound with three variations overlaps itself at most three times.
    std::vector<std::size_t> idle;
    for (std::size_t i = 0; i < sound->voices.size(); ++i) {
        if (sound->voices[i].source && !sound->voices[i].source->isPlaying()) {
            idle.push_back(i);
        }
    }
    if (idle.empty()) {
        return {};
    }
    // The draw picks a place in `idle`, which in turn holds the voice's index: with voices 0 and 2
    // free, `idle` is {0, 2} and a draw of 1 chooses voice 2.
    const std::size_t chosen = idle[engine::Random::Range(0, static_cast<int>(idle.size()))];
    Voice& voice = sound->voices[chosen];
    engine::AudioSource& source = *voice.source;
    // Kept in the voice so that ApplyVolume can work out the level again later. A request of 1.5
    // counts as 1.
    voice.requestedVolume = std::clamp(volume, 0.0f, 1.0f);
    // A voice that ended by itself during a fade stays marked until the next Update. Without this
    // line the new sound would start partly faded and then be stopped.
    voice.fading = false;
    source.setPitch(pitch.value_or(sound->sound.variations[chosen].pitch));
    // Set on every play, because the source is reused and may have been placed in the world the
    // last time.
    source.setSpatialBlend(at != nullptr ? 1.0f : 0.0f);
    if (at != nullptr) {
        // The position is copied once; the sound doesn't follow `at` when it moves.
        source.transform()->setPosition(at->position());
    }
    // Comes before the start, so the sound doesn't begin at the level of the source's last use.
    ApplyVolume(*sound, chosen);
    source.PlayDelayed(delay);
    // A source that didn't start gives an empty reference, which PlaySound turns into false.
    return source.isPlaying() ? voice.source : engine::Ref<engine::AudioSource>{};
}

void AudioManager::ApplyVolume(const LiveSound& sound, std::size_t variation) const {
    const Voice& voice = sound.voices[variation];
    if (!voice.source) {
        return;
    }
    // The four factors multiply: a request of 0.5, a variation at 0.8, a sound at 0.5 and a
    // sound-effects setting of 0.5 give 0.1.
    double level = voice.requestedVolume * sound.sound.variations[variation].volume * sound.sound.volume *
                   PersistentAudioSettings::soundEffectsVolume();
    if (voice.fading) {
        // Falls in a straight line: 0.5 seconds into a fade of 2 seconds, 75% of the level is
        // left. The duration is above zero whenever `fading` is set, as FadeOutAllOfSound sees to
        // that.
        level *= std::max(0.0, 1.0 - voice.fadeElapsed / voice.fadeDuration);
    }
    voice.source->setVolume(static_cast<float>(level));
}

// Sets idle voices as well; Play works out their volume anew before they start.
void AudioManager::ApplyVolumes() {
    for (const LiveSound& sound : sounds_) {
        for (std::size_t i = 0; i < sound.voices.size(); ++i) {
            ApplyVolume(sound, i);
        }
    }
}

void AudioManager::Update() {
    // Unscaled time keeps a fade at its real length while game time is slowed or paused.
    const double seconds = engine::Time::unscaledDeltaTime();
    for (LiveSound& sound : sounds_) {
        for (std::size_t i = 0; i < sound.voices.size(); ++i) {
            Voice& voice = sound.voices[i];
            if (!voice.fading) {
                continue;
            }
            voice.fadeElapsed += seconds;
            // A fade is over when the source is gone, has ended by itself or has used up its time.
            // The volume stays low after that, until Play sets it for the next start.
            if (!voice.source || !voice.source->isPlaying() || voice.fadeElapsed >= voice.fadeDuration) {
                voice.fading = false;
                if (voice.source) {
                    voice.source->Stop();
                }
                continue;
            }
            ApplyVolume(sound, i);
        }
    }
}

bool AudioManager::PlaySound(std::string_view soundName, float volume, std::optional<float> pitch, float delay) {
    return static_cast<bool>(PlaySoundAndGetSource(soundName, volume, pitch, delay));
}

bool AudioManager::PlaySound3DAtTransform(std::string_view soundName, const engine::Transform* at, float volume,
                                          std::optional<float> pitch, float delay) {
    AudioManager* manager = Manager("PlaySound3DAtTransform");
    if (manager == nullptr) {
        return false;
    }
    if (at == nullptr) {
        engine::Debug::LogError("AudioManager.PlaySound3DAtTransform: no transform for the sound '" +
                                    std::string(soundName) + "'",
                                manager);
        return false;
    }
    return static_cast<bool>(manager->Play(soundName, volume, pitch, delay, at));
}

engine::Ref<engine::AudioSource> AudioManager::PlaySoundAndGetSource(std::string_view soundName, float volume,
                                                                     std::optional<float> pitch, float delay) {
    // PlaySound comes through here too, so the message gives its name for both calls.
    AudioManager* manager = Manager("PlaySound");
    return manager != nullptr ? manager->Play(soundName, volume, pitch, delay, nullptr)
                              : engine::Ref<engine::AudioSource>{};
}

bool AudioManager::IsSoundPlaying(std::string_view soundName) {
    AudioManager* manager = Manager("IsSoundPlaying");
    // Manager and Sound report their own failures, so a null needs no further message here.
    LiveSound* sound = manager != nullptr ? manager->Sound(soundName) : nullptr;
    if (sound == nullptr) {
        return false;
    }
    return std::any_of(sound->voices.begin(), sound->voices.end(),
                       [](const Voice& voice) { return voice.source && voice.source->isPlaying(); });
}

void AudioManager::StopAllOfSound(std::string_view soundName) {
    AudioManager* manager = Manager("StopAllOfSound");
    LiveSound* sound = manager != nullptr ? manager->Sound(soundName) : nullptr;
    if (sound == nullptr) {
        return;
    }
    for (Voice& voice : sound->voices) {
        voice.fading = false;
        if (voice.source) {
            voice.source->Stop();
        }
    }
}

void AudioManager::FadeOutAllOfSound(std::string_view soundName, float seconds) {
    AudioManager* manager = Manager("FadeOutAllOfSound");
    LiveSound* sound = manager != nullptr ? manager->Sound(soundName) : nullptr;
    if (sound == nullptr) {
        return;
    }
    // Written as a negation so that NaN is caught along with zero and negative times; none of them
    // can serve as the divisor in ApplyVolume.
    if (!(seconds > 0)) {
        StopAllOfSound(soundName);
        return;
    }
    for (Voice& voice : sound->voices) {
        // A voice already fading keeps its own clock, so calling this again, even in every frame,
        // doesn't start the fade over.
        if (voice.source && voice.source->isPlaying() && !voice.fading) {
            voice.fading = true;
            voice.fadeElapsed = 0;
            voice.fadeDuration = seconds;
        }
    }
}

bool AudioManager::StartPlaylist(std::string_view playlistName) {
    PlaylistController* controller = Controller("StartPlaylist");
    return controller != nullptr && controller->StartPlaylist(playlistName);
}

void AudioManager::PlayNextPlaylistClip() {
    if (PlaylistController* controller = Controller("PlayNextPlaylistClip")) {
        controller->PlayNextClip();
    }
}

// Reaches every controller found, as do the two calls below, while StartPlaylist and
// PlayNextPlaylistClip use only the one from PlaylistController::Instance().
void AudioManager::PauseAllPlaylists() {
    ForEachController(&PlaylistController::Pause);
}

void AudioManager::UnpauseAllPlaylists() {
    ForEachController(&PlaylistController::Unpause);
}

void AudioManager::StopAllPlaylists() {
    ForEachController(&PlaylistController::Stop);
}

} // namespace audiomanager
