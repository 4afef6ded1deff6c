/*
 * Keeps the sound-effects and music volumes in the engine's preferences and passes changes on to
 * what is playing. Each read goes to the preferences and gives a value from 0 to 1; each accepted
 * write is stored first, and then the manager or the playlist controllers apply it.
 */
#include "packages/audiomanager/PersistentAudioSettings.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/audiomanager/PlaylistController.h"

namespace audiomanager {

namespace {

// A key that holds another kind of value counts as not set.
bool IsSet(std::string_view key) {
    return engine::Prefs::KindOf(key) == engine::PrefsKind::Float;
}

// A stored value that is no volume is reported once a run; the volume is read on every sound.
void ReportOnce(std::string_view key, const std::string& problem) {
    static std::set<std::string, std::less<>> reported;
    // Registered with the first report, which is early enough: the set is empty until then.
    static const engine::SystemRegistration forget(engine::Stage::Reset, 0, [] { reported.clear(); });
    if (reported.emplace(key).second) {
        engine::Debug::LogError("The preference " + std::string(key) + " holds " + problem + "; it counts as 1");
    }
}

float Read(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) {
        return 1;
    }
    // A key that is absent gave 1 silently above; one of the wrong kind is reported.
    if (!IsSet(key)) {
        ReportOnce(key, "no volume");
        return 1;
    }
    float volume = engine::Prefs::GetFloat(key, 1);
    if (!std::isfinite(volume)) {
        ReportOnce(key, "no number");
        return 1;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

bool Write(std::string_view key, float volume) {
    // Only NaN is refused, since std::clamp would pass it on; an infinite volume becomes 0 or 1.
    if (std::isnan(volume)) {
        engine::Debug::LogError("A volume can't be NaN; " + std::string(key) + " stays as it was");
        return false;
    }
    engine::Prefs::SetFloat(key, std::clamp(volume, 0.0f, 1.0f));
    return true;
}

} // namespace

float PersistentAudioSettings::soundEffectsVolume() {
    return Read(kSoundEffectsVolumeKey);
}

void PersistentAudioSettings::setSoundEffectsVolume(float volume) {
    if (!Write(kSoundEffectsVolumeKey, volume)) {
        return;
    }
    // Without a manager the value is just stored, and ApplyVolume reads it when a sound next
    // plays.
    if (auto manager = AudioManager::Instance()) {
        manager->ApplyVolumes();
    }
}

bool PersistentAudioSettings::isSoundEffectsVolumeSet() {
    return IsSet(kSoundEffectsVolumeKey);
}

float PersistentAudioSettings::musicVolume() {
    return Read(kMusicVolumeKey);
}

void PersistentAudioSettings::setMusicVolume(float volume) {
    if (!Write(kMusicVolumeKey, volume)) {
        return;
    }
    for (PlaylistController* controller : engine::Objects::FindObjectsOfType<PlaylistController>()) {
        controller->ApplyVolume();
    }
}

bool PersistentAudioSettings::isMusicVolumeSet() {
    return IsSet(kMusicVolumeKey);
}

} // namespace audiomanager
