/*
 * Walks `order_`, a list of indexes into the clips of a copied playlist, with `position_` marking
 * the clip in turn. Starting a playlist fills both and plays the first clip; each frame `Update`
 * looks whether the source has fallen silent and, if so, moves on, which ends in the next clip, a
 * new round or a stop.
 */
#include "packages/audiomanager/PlaylistController.h"

#include <numeric>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/audiomanager/PersistentAudioSettings.h"

namespace audiomanager {

namespace {

engine::Ref<PlaylistController>& Current() {
    static engine::Ref<PlaylistController> current;
    return current;
}

// Empties the static handle at the reset stage, so that the next controller to wake can become the
// current one.
const engine::SystemRegistration resetRegistration(engine::Stage::Reset, 0, [] { Current().reset(); });

} // namespace

engine::Ref<PlaylistController> PlaylistController::Instance() {
    return Current();
}

void PlaylistController::Awake() {
    if (!Current()) {
        Current() = this;
    }
    source_ = GetComponent<engine::AudioSource>();
    if (!source_) {
        source_ = gameObject()->AddComponent<engine::AudioSource>();
    }
    source_->playOnAwake = false;
    // A looping source would never fall silent, and `Update` takes silence as the end of a clip.
    source_->loop = false;
}

std::string PlaylistController::currentClipName() const {
    if (!active_ || !source_ || !source_->clip()) {
        return {};
    }
    return source_->clip()->name;
}

bool PlaylistController::StartPlaylist(std::string_view playlistName) {
    auto manager = AudioManager::Instance();
    const Playlist* playlist = manager ? manager->FindPlaylist(playlistName) : nullptr;
    if (playlist == nullptr) {
        engine::Debug::LogError("PlaylistController: there is no playlist named '" + std::string(playlistName) + "'",
                                this);
        // Nothing has been changed yet, so a playlist already under way plays on.
        return false;
    }
    playlist_ = *playlist;
    order_.resize(playlist_.clips.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    if (playlist_.shuffle) {
        Shuffle();
    }
    position_ = 0;
    active_ = true;
    // Cleared before `PlayCurrent`, which would otherwise pause the new clip at once.
    paused_ = false;
    PlayCurrent();
    return true;
}

void PlaylistController::Shuffle() {
    // Fixes the slots from the last one down, each by a swap with a random slot not yet fixed.
    // With order 0, 1, 2 a first draw of 0 gives 2, 1, 0.
    for (std::size_t i = order_.size(); i > 1; --i) {
        std::swap(order_[i - 1], order_[engine::Random::Range(0, static_cast<int>(i))]);
    }
}

void PlaylistController::PlayCurrent() {
    if (!source_) {
        return;
    }
    source_->setClip(playlist_.clips[order_[position_]].clip);
    source_->Stop();
    ApplyVolume();
    source_->Play();
    // Skipping ahead during a pause loads the next clip but keeps it paused, ready for `Unpause`.
    if (paused_) {
        source_->Pause();
    }
}

void PlaylistController::PlayNextClip() {
    if (!active_) {
        return;
    }
    if (++position_ < order_.size()) {
        PlayCurrent();
        return;
    }
    if (!playlist_.loop) {
        Stop();
        return;
    }
    position_ = 0;
    if (playlist_.shuffle) {
        Shuffle();
    }
    PlayCurrent();
}

void PlaylistController::Pause() {
    if (active_) {
        paused_ = true;
        source_->Pause();
    }
}

void PlaylistController::Unpause() {
    if (active_ && paused_) {
        paused_ = false;
        source_->UnPause();
    }
}

void PlaylistController::Stop() {
    active_ = false;
    paused_ = false;
    playlist_ = Playlist{};
    order_.clear();
    position_ = 0;
    if (source_) {
        source_->Stop();
    }
}

void PlaylistController::ApplyVolume() {
    if (!active_ || !source_) {
        return;
    }
    // The three volumes multiply: a clip at 0.5 in a playlist at 0.8 with music at 0.5 plays at
    // 0.2.
    const float clip = playlist_.clips[order_[position_]].volume;
    source_->setVolume(clip * playlist_.volume * PersistentAudioSettings::musicVolume());
}

void PlaylistController::Update() {
    // A paused playlist is left out, since its silent source does not mean that the clip has
    // ended.
    if (isPlaying() && source_ && !source_->isPlaying()) {
        PlayNextClip();
    }
}

} // namespace audiomanager
