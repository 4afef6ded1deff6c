/*
 * Simulates playback by moving a position through each enabled source's clip. OnEnable puts a
 * source in a shared list and OnDisable takes it out; once a frame AdvanceSources hands the
 * frame's time to everything in that list, unless the listener is paused. Play, PlayDelayed, Pause
 * and Stop only change the state, and Advance later acts on it. The pause is a flag beside the
 * state, so a source can be paused while waiting or playing and go on from there.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The enabled sources; advancing them calls no game code, so the list never changes meanwhile.
std::vector<Ref<AudioSource>>& LiveSources() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}

void AdvanceSources() {
    if (AudioListener::pause()) {
        return;
    }
    const float seconds = Time::deltaTime();
    for (const Ref<AudioSource>& source : LiveSources()) {
        // A Ref may no longer lead to a source, so each one is tested before use.
        if (AudioSource* live = source.get()) {
            live->Advance(seconds);
        }
    }
}

// After the input of the frame, so that Update sees the play state of this frame's time.
const SystemRegistration advanceRegistration(Stage::FrameStart, 20, &AdvanceSources);
const SystemRegistration resetRegistration(Stage::Reset, 0, [] { LiveSources().clear(); });

bool Finite(float value, const char* property, const Object& owner) {
    if (std::isfinite(value)) {
        return true;
    }
    Debug::LogError(std::string("AudioSource.") + property + " can't be " + std::to_string(value), &owner);
    return false;
}

} // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    // Properties are bound to their setters, so values written through them get the same checks
    // and clamping as calls from code; the plain fields accept either bool as it is.
    t.property("clip", &AudioSource::clip, &AudioSource::setClip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend)
        .property("priority", &AudioSource::priority, &AudioSource::setPriority)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake);
    t.op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    // The old position and any pending start belong to the old clip, so both are dropped.
    // One-shots hold their own clips and keep their entries.
    clip_ = std::move(clip);
    state_ = State::Stopped;
    paused_ = false;
    time_ = 0;
}

void AudioSource::setVolume(float volume) {
    if (Finite(volume, "volume", *this)) {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSource::setPitch(float pitch) {
    if (Finite(pitch, "pitch", *this)) {
        pitch_ = std::clamp(pitch, -3.0f, 3.0f);
    }
}

void AudioSource::setSpatialBlend(float blend) {
    if (Finite(blend, "spatialBlend", *this)) {
        spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    }
}

void AudioSource::setPriority(int priority) {
    priority_ = std::clamp(priority, 0, 256);
}

void AudioSource::setTime(float seconds) {
    if (!Finite(seconds, "time", *this)) {
        return;
    }
    // Without a clip the length counts as 0, which puts every finite time at 0.
    const double length = clip_ ? clip_->length() : 0.0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (state_ != State::Stopped || !oneShots_.empty());
}

bool AudioSource::CanPlay(const char* call) const {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string("AudioSource.") + call + ": the source on '" + name() + "' is disabled", this);
        return false;
    }
    if (!clip_) {
        Debug::LogWarning(std::string("AudioSource.") + call + ": the source on '" + name() + "' has no clip", this);
        return false;
    }
    return true;
}

// Needs a clip, which CanPlay or OnEnable has checked. Playing backwards from 0 would end at once,
// so a negative pitch starts at the clip's end instead: with a 2 s clip, time 0 gives 2, but a
// position of 1.5 is kept.
double AudioSource::StartTime() const {
    const double length = clip_->length();
    if (state_ == State::Playing && !paused_) {
        return pitch_ < 0 ? length : 0.0;
    }
    return pitch_ < 0 && time_ == 0 ? length : time_;
}

void AudioSource::Begin() {
    // StartTime looks at the state and the pause flag to tell a restart from a resume, so it has
    // to run before both are overwritten.
    time_ = StartTime();
    paused_ = false;
    state_ = State::Playing;
}

void AudioSource::Play() {
    if (CanPlay("Play")) {
        Begin();
    }
}

void AudioSource::PlayDelayed(float delay) {
    if (!Finite(delay, "PlayDelayed delay", *this) || !CanPlay("PlayDelayed")) {
        return;
    }
    if (delay <= 0) {
        Begin();
        return;
    }
    time_ = StartTime();
    paused_ = false;
    delay_ = delay;
    state_ = State::Waiting;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("AudioSource.PlayOneShot was called without a clip", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource.PlayOneShot: the source on '" + name() + "' is disabled", this);
        return;
    }
    // With 0 as the first argument, std::max turns a NaN scale into 0 as well as a negative one.
    oneShots_.push_back(OneShot{std::move(clip), std::max(0.0f, volumeScale), 0.0});
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    paused_ = false;
    time_ = 0;
    delay_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (state_ != State::Stopped || !oneShots_.empty()) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Advance(float seconds) {
    if (paused_ || seconds <= 0) {
        return;
    }
    double remaining = seconds;
    if (state_ == State::Waiting) {
        delay_ -= remaining;
        if (delay_ > 0) {
            return;
        }
        // The delay has gone below zero by the part of the frame that lies after the start. With
        // 0.02 s left and a frame of 0.05 s, the clip advances by 0.03 s in this same frame.
        remaining = -delay_;
        delay_ = 0;
        state_ = State::Playing;
    }
    AdvanceOneShots(remaining);
    if (state_ == State::Playing) {
        AdvanceClip(remaining);
    }
}

void AudioSource::AdvanceClip(double seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    time_ += seconds * pitch_;
    if (time_ >= 0 && time_ < length) {
        return;
    }
    if (loop && length > 0) {
        // Wraps by any number of lengths and keeps the overshoot. In a 2 s clip, 2.1 becomes 0.1;
        // backwards, -0.2 stays -0.2 after fmod, which keeps the sign, and adding the length gives
        // 1.8.
        time_ = std::fmod(time_, length);
        if (time_ < 0) {
            time_ += length;
        }
        return;
    }
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::AdvanceOneShots(double seconds) {
    // One-shots run forwards even at a negative pitch, so only the speed is taken from it; at
    // pitch 0 they stand still.
    const double step = seconds * std::abs(pitch_);
    for (OneShot& shot : oneShots_) {
        shot.elapsed += step;
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.elapsed >= shot.clip->length(); });
}

void AudioSource::OnEnable() {
    LiveSources().emplace_back(this);
    // The pause flag and position were cleared by the Stop in OnDisable, so a source enabled again
    // starts over unless setTime has moved it meanwhile.
    if (playOnAwake && clip_) {
        Begin();
    }
}

void AudioSource::OnDisable() {
    Stop();
    // Also sweeps out entries whose source is gone.
    std::erase_if(LiveSources(), [this](const Ref<AudioSource>& source) { return !source || source.get() == this; });
}

} // namespace engine
