#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays a clip on its object. Nothing is heard: the source keeps its play position, which moves
// with game time times the pitch and ends at the clip's end unless it loops. A disabled source, or
// one on an inactive object, stops and can't play.
class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource, Behaviour)
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    bool loop = false;
    bool mute = false;
    // Plays the clip when the source is enabled.
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);
    // 0..1.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // -3..3; a negative pitch plays backwards.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    // 0 is a flat sound, 1 is placed in the world.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    // 0 (most important) .. 256.
    int priority() const { return priority_; }
    void setPriority(int priority);
    // The play position in seconds, 0..the clip's length.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);

    // True from Play until the clip ends or the source stops, also while a delayed start waits and
    // while one-shots play; false while paused.
    bool isPlaying() const;
    // Restarts a playing source from the beginning; otherwise starts at time(), which is where a
    // paused source stopped.
    void Play();
    // Play after `delay` seconds of game time.
    void PlayDelayed(float delay);
    // Plays `clip` once beside the source's own clip, scaled by `volumeScale`; only Stop ends it early.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Ends everything and rewinds to 0.
    void Stop();
    // Holds the play position; nothing for a stopped source.
    void Pause();
    // Goes on from a pause; never starts a stopped source.
    void UnPause();

    // Moves the play position on by `seconds` of game time; the audio system calls it every frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Waiting, Playing };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double elapsed;
    };

    bool CanPlay(const char* call) const;
    void Begin();
    void AdvanceClip(double seconds);
    void AdvanceOneShots(double seconds);
    double StartTime() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    int priority_ = 128;
    double time_ = 0;
    State state_ = State::Stopped;
    bool paused_ = false;
    double delay_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
