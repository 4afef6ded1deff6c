/*
 * Plays single clips on enabled components and fires the events they pass. Play finds a clip by
 * name and rewinds; the system step then calls Advance, which moves the time on, stops a finished
 * clip and hands the covered span to FireAnimationEvents. OnEnable and OnDisable enter and remove
 * the component in a shared live list, which is what the step walks.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/LiveList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Built on first use, so it is ready for callers whatever the order in which static objects are
// constructed.
LiveList<Animation>& LiveAnimations() {
    static LiveList<Animation> animations;
    return animations;
}

void StepAnimations() {
    const float seconds = Time::deltaTime();
    LiveAnimations().ForEach(
        [seconds](Animation& animation) { World::Get().CallGuarded(&animation, [&] { animation.Advance(seconds); }); });
}

const SystemRegistration stepRegistration(Stage::Animation, 20, &StepAnimations);
const SystemRegistration resetRegistration(Stage::Reset, 0, [] { LiveAnimations().Clear(); });

} // namespace

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically);
}

// Looks in the added clips, then in `clips`, then at the default clip, so the default can be
// played by name without being listed. Null entries in `clips` are skipped.
std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view clipName) const {
    for (const NamedClip& named : added_) {
        if (named.name == clipName) {
            return named.clip;
        }
    }
    for (const auto& candidate : clips) {
        if (candidate && candidate->name == clipName) {
            return candidate;
        }
    }
    return clip && clip->name == clipName ? clip : nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string clipName) {
    if (!added) {
        Debug::LogError("Animation.AddClip on '" + name() + "': no clip for '" + clipName + "'", this);
        return;
    }
    // A clip added under a name already in use replaces the earlier one. A clip that is playing
    // goes on, since playing_ holds it separately.
    std::erase_if(added_, [&clipName](const NamedClip& named) { return named.name == clipName; });
    added_.push_back(NamedClip{std::move(clipName), std::move(added)});
}

bool Animation::Play() {
    if (!clip) {
        Debug::LogError("Animation.Play on '" + name() + "': there is no default clip", this);
        return false;
    }
    // Goes by name, so a clip added under the default clip's name is played in its place.
    return Play(clip->name);
}

bool Animation::Play(std::string_view clipName) {
    std::shared_ptr<AnimationClip> found = GetClip(clipName);
    if (!found) {
        Debug::LogError("Animation.Play on '" + name() + "': no clip named '" + std::string(clipName) + "'", this);
        return false;
    }
    // An inactive component refuses without an error and keeps its state as it was.
    if (!isActiveAndEnabled()) {
        return false;
    }
    playing_ = std::move(found);
    // Keeps the name asked for, which for an added clip may differ from the clip's own, so
    // IsPlaying answers to that name.
    playingName_ = std::string(clipName);
    time_ = 0;
    // Lets the first Advance fire an event at time 0, which would otherwise fall outside a span
    // that excludes its start.
    fresh_ = true;
    return true;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && playingName_ == clipName;
}

void Animation::Stop() {
    playing_.reset();
    playingName_.clear();
    time_ = 0;
}

void Animation::Stop(std::string_view clipName) {
    if (IsPlaying(clipName)) {
        Stop();
    }
}

void Animation::Advance(float seconds) {
    if (!playing_) {
        return;
    }
    // The state is settled before the events run, so that an event may play another clip.
    const std::shared_ptr<AnimationClip> played = playing_;
    const double before = time_;
    const double after = time_ + seconds;
    const bool fromStart = fresh_;
    fresh_ = false;
    time_ = after;
    // The time of a looping clip is not wrapped; the event code works out the rounds. A clip of
    // 1.5 s going from 1.4 to 1.6 stops here, yet its event at 1.5 still fires below, because the
    // span was saved first.
    if (!played->isLooping() && after >= played->length()) {
        Stop();
    }
    FireAnimationEvents(*gameObject(), played->events(), before, after, played->length(), played->isLooping(),
                        fromStart, played->name);
}

void Animation::OnEnable() {
    LiveAnimations().Add(this);
    // OnDisable has stopped the clip, so enabling again starts it from the beginning.
    if (playAutomatically && clip) {
        Play();
    }
}

void Animation::OnDisable() {
    Stop();
    LiveAnimations().Remove(this);
}

} // namespace engine
