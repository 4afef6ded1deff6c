#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "packages/audiomanager/AudioLibrary.h"

namespace audiomanager {

// Plays the audio manager's playlists through an audio source on its own object, one clip after
// the other, at the clip's, the playlist's and the music volume. The audio manager makes one when
// the scene has none.
class PlaylistController : public engine::Behaviour {
    ENGINE_COMPONENT(PlaylistController, engine::Behaviour)
public:
    // The first controller to wake that still exists.
    static engine::Ref<PlaylistController> Instance();

    // A playlist is playing and not paused.
    bool isPlaying() const { return active_ && !paused_; }
    bool isPaused() const { return active_ && paused_; }
    // Empty when no playlist is playing or paused.
    const std::string& currentPlaylistName() const { return playlist_.name; }
    // The name of the clip playing; empty when none is.
    std::string currentClipName() const;
    engine::Ref<engine::AudioSource> audioSource() const { return source_; }

    // Starts the named playlist of the audio manager from its first clip (a random order when it
    // shuffles); false, with an error, when there is none.
    bool StartPlaylist(std::string_view playlistName);
    // Goes on to the next clip as if this one had ended.
    void PlayNextClip();
    void Pause();
    // Goes on from a pause; never starts a playlist that was stopped.
    void Unpause();
    void Stop();
    // Sets the source's volume again, after the music volume changed.
    void ApplyVolume();

    void Awake() override;
    void Update() override;

private:
    void PlayCurrent();
    void Shuffle();

    Playlist playlist_;
    std::vector<std::size_t> order_;
    std::size_t position_ = 0;
    bool active_ = false;
    bool paused_ = false;
    engine::Ref<engine::AudioSource> source_;
};

} // namespace audiomanager
