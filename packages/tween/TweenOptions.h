#pragma once

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Identity.h"
#include "packages/tween/LoopType.h"
#include "packages/tween/Target.h"
#include "packages/tween/UpdateType.h"
#include "packages/tween/detail/Record.h"

namespace tween {

// What every tween, sequence and delayed call offers through its handle: options that chain, the
// controls and the queries. A handle is a small value; once its tween is killed (or completes with
// auto-kill on) every call on it does nothing and every query reads as "gone". A tween placed in a
// sequence is controlled by the sequence: its controls then log a warning and do nothing.
template <class Self> class TweenOptions {
public:
    using Callback = std::function<void()>;

    // A named ease; the numbers of data files are accepted as they are, and unknown ones are
    // reported and give the default ease.
    Self& SetEase(Ease ease);
    // Back eases: the overshoot. Flash eases: how many times the value reaches its end.
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    // Elastic eases: the amplitude and the period.
    Self& SetEase(Ease ease, float amplitude, float period);
    // A curve from normalised time (0 to 1) to normalised progress. A curve without keys is
    // reported and leaves the ease as it was.
    Self& SetEase(const engine::AnimationCurve& curve);
    // 1 plays once; endlessLoops (any negative number) never ends; 0 counts as 1.
    Self& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Seconds to wait before the first loop; only before the tween has started.
    Self& SetDelay(float seconds);
    // Real time when true (it runs on while game time is frozen), game time when false.
    Self& SetUpdate(bool ignoreTimeScale);
    Self& SetUpdate(UpdateType updateType, bool ignoreTimeScale = false);
    // The end value is an offset from the value found at the start; only before the tween has started.
    Self& SetRelative(bool relative = true);
    Self& SetId(Identity id);
    Self& SetTarget(Target target);
    // With auto-kill off a completed tween stays, at its end and paused, until it is killed.
    Self& SetAutoKill(bool autoKill = true);

    // When the tween begins, after its delay; once.
    Self& OnStart(Callback callback);
    // After every step that moved it.
    Self& OnUpdate(Callback callback);
    // At the end of every loop, the last one included.
    Self& OnStepComplete(Callback callback);
    // When the last loop ends, or on Complete.
    Self& OnComplete(Callback callback);
    // When it is killed by code or after completing; not when its target is destroyed.
    Self& OnKill(Callback callback);

    void Pause() const;
    void Play() const;
    // Back to the start and playing.
    void Restart(bool includeDelay = true) const;
    // Back to the start, paused.
    void Rewind(bool includeDelay = true) const;
    // To the end at once: the update and completion callbacks run, and loops still to come are
    // skipped. A tween that loops endlessly completes at the end of its current loop.
    void Complete() const;
    // Stops it for good; with `complete` it first jumps to its end as Complete does.
    void Kill(bool complete = false) const;

    // Alive: neither killed nor auto-killed after completing, and its target not destroyed.
    bool IsActive() const;
    // Alive, not paused and not complete; a tween waiting out its delay is playing.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended, over every loop or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop or all of them; infinity for endless loops.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;

    detail::Handle handle() const { return handle_; }
    bool SameAs(const TweenOptions& other) const { return handle_ == other.handle_; }

protected:
    TweenOptions() = default;
    explicit TweenOptions(detail::Handle handle) : handle_(handle) {}

private:
    Self& self() { return static_cast<Self&>(*this); }

    detail::Handle handle_;
};

} // namespace tween
