#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"

namespace engine {

class VideoDecoder;

// Where the sound of a video's audio tracks would go. Nothing is heard in any mode: the modes keep
// the settings that game code reads and writes.
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };

// Which clock a video follows: game time stops with the time scale, real time does not.
enum class VideoTimeUpdateMode { GameTime = 0, RealTime = 1 };

// Plays a video file into a texture of RGBA pixels. The file is opened and decoded on a worker
// thread, a few frames ahead; each frame the player shows the newest decoded picture that is due and
// drops those it is late for, so a frame never waits for the file. On the virtual clock a frame waits
// for the one picture that is due, so that headless runs show the same pictures every time.
// A file that is no video, or is damaged, raises `errorReceived` and never plays.
class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer, Behaviour)
public:
    static void Describe(TypeBuilder<VideoPlayer>& t);

    VideoPlayer();
    ~VideoPlayer() override;

    // Plays the file when the player is enabled and has a file.
    bool playOnAwake = true;
    // Starts again from the beginning at the end of the file.
    bool isLooping = false;
    VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::GameTime;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;

    // "file://" followed by a path, or a plain path. Another address stops the player.
    const std::string& url() const { return url_; }
    void setUrl(std::string url);
    // How fast the video runs: 1 is its own speed; 0 holds it. Negative and non-finite speeds are
    // refused.
    float playbackSpeed() const { return playbackSpeed_; }
    void setPlaybackSpeed(float speed);

    // What the container tells, once prepared (0 before).
    int width() const;
    int height() const;
    double frameRate() const;
    // The length in seconds.
    double length() const;
    std::int64_t frameCount() const;
    int audioTrackCount() const;

    // The audio tracks game code controls (0..64, 1 by default), each with a target source and a
    // mute for direct output.
    int controlledAudioTrackCount() const { return static_cast<int>(tracks_.size()); }
    void setControlledAudioTrackCount(int count);
    AudioSource* GetTargetAudioSource(int track) const;
    void SetTargetAudioSource(int track, AudioSource* source);
    // The target sources of the controlled tracks in track order; setting them sets the count too.
    std::vector<Ref<AudioSource>> targetAudioSources() const;
    void setTargetAudioSources(const std::vector<Ref<AudioSource>>& sources);
    bool GetDirectAudioMute(int track) const;
    void SetDirectAudioMute(int track, bool mute);

    // The file is open and its first picture is in the texture.
    bool isPrepared() const { return prepared_; }
    // From the first picture after Play until Stop, Pause or the end of a pass that does not loop; a
    // file that can't be played never plays.
    bool isPlaying() const { return state_ == State::Playing && prepared_; }
    bool isPaused() const { return state_ == State::Paused; }
    // The position in the current pass, in seconds.
    double time() const { return time_; }
    // The index of the picture shown, -1 before the first.
    std::int64_t frame() const { return frame_; }
    // The picture shown; none until the first picture is decoded and after Stop.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Opens the file without playing it.
    void Prepare();
    // Starts, or goes on after a pause. A file that failed stays failed until the address changes.
    void Play();
    void Pause();
    // Ends playback, closes the file and rewinds.
    void Stop();

    // Raised once at the end of every pass, looping or not.
    Event<VideoPlayer*> endReached;
    // Raised when the file is open and its first picture is shown.
    Event<VideoPlayer*> prepareCompleted;
    // Raised once when the file can't be opened or decoded, with the reason.
    Event<VideoPlayer*, std::string> errorReceived;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Moves playback on by this frame's time and shows the picture that is due; the video system
    // calls it every frame.
    void Advance();

private:
    enum class State { Stopped, Playing, Paused };
    struct Track {
        Ref<AudioSource> target;
        bool directMute = false;
    };

    bool Open();
    void Close();
    void Fail(const std::string& reason);
    bool TakeOpenResult();
    void ShowDuePicture();
    void FinishPass(double passLength);
    bool ValidTrack(int track, const char* call) const;

    std::string url_;
    float playbackSpeed_ = 1;
    std::vector<Track> tracks_{1};
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Texture2D> texture_;
    // The picture taken from the decoder, handed over without copying.
    std::vector<Color32> picture_;
    State state_ = State::Stopped;
    bool prepared_ = false;
    bool failed_ = false;
    double time_ = 0;
    std::int64_t frame_ = -1;
    std::int64_t pass_ = 0;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::VideoAudioOutputMode, {engine::VideoAudioOutputMode::None, "None"},
                  {engine::VideoAudioOutputMode::AudioSource, "AudioSource"},
                  {engine::VideoAudioOutputMode::Direct, "Direct"})
ENGINE_ENUM_NAMES(engine::VideoTimeUpdateMode, {engine::VideoTimeUpdateMode::GameTime, "GameTime"},
                  {engine::VideoTimeUpdateMode::RealTime, "RealTime"})
