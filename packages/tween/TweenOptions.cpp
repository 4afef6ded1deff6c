/*
 * Carries out the options, controls and queries that tweens and sequences share, by looking up the
 * handle's record in the pool on each call and changing or reading it there. Options that may
 * change at any time use Alive, those that shape the timing go through BeforeStart, and the
 * controls go through Controllable, which turns nested tweens away. A null record means there is
 * nothing to act on, so options still return the handle for chaining and queries return false or
 * zero. Controls that may run callbacks hold a Pool::Busy while they work.
 */
#include "packages/tween/TweenOptions.h"

#include <limits>
#include <string>

#include "engine/log/Debug.h"
#include "packages/tween/Sequence.h"
#include "packages/tween/Tween.h"
#include "packages/tween/detail/Make.h"
#include "packages/tween/detail/Playback.h"
#include "packages/tween/detail/Pool.h"

namespace tween {

namespace {

using detail::Pool;
using detail::Record;

Record* Alive(detail::Handle handle) {
    return Pool::Get().FindLive(handle);
}

// The record of a handle that is not inside a sequence; the controls of nested tweens belong to
// their sequence.
Record* Controllable(detail::Handle handle, const char* operation) {
    Record* record = Alive(handle);
    if (record != nullptr && record->nested) {
        engine::Debug::LogWarning(std::string("A tween inside a sequence follows its sequence; ") + operation +
                                  " does nothing");
        return nullptr;
    }
    return record;
}

// A nested tween may not have started itself although its sequence is already locked, so its own
// started flag is not enough. The direct parent is the one looked at; a parent that can't be found
// counts as not locked.
bool InLockedSequence(Record& record) {
    if (!record.nested) {
        return false;
    }
    Record* parent = Pool::Get().Find(record.details().parent);
    return parent != nullptr && parent->details().sequence->locked;
}

// The record of a handle whose timing may still change: not started, and not in a started sequence.
Record* BeforeStart(detail::Handle handle, const char* option) {
    // A dead handle gives null without a message, while a living tween that is too late gives null
    // with a warning. Callers treat both as nothing to do.
    Record* record = Alive(handle);
    if (record != nullptr && (record->started || InLockedSequence(*record))) {
        engine::Debug::LogWarning(std::string("A tween that has started keeps its ") + option +
                                  "; the new one is ignored");
        return nullptr;
    }
    return record;
}

} // namespace

template <class Self> Self& TweenOptions<Self>::SetEase(Ease ease) {
    // NaN marks amplitude and period as not given, which a number such as 0 could not do because
    // it might be a real setting.
    return SetEase(ease, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
}

template <class Self> Self& TweenOptions<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, std::numeric_limits<float>::quiet_NaN());
}

template <class Self> Self& TweenOptions<Self>::SetEase(Ease ease, float amplitude, float period) {
    Record* record = Alive(handle_);
    if (record == nullptr) {
        return self();
    }
    // Data files can supply a number outside the enum, so it is replaced before being stored and
    // the record never receives an unknown ease from here.
    if (!IsKnownEase(ease)) {
        engine::Debug::LogError("There is no ease numbered " + std::to_string(static_cast<int>(ease)) +
                                "; the tween uses the default ease");
        ease = defaultEase;
    }
    record->setEase(ease);
    record->details().shape = {amplitude, period};
    // A named ease and a curve exclude each other and the last one set wins. The curve and its
    // flag are cleared together, so that the flag never claims a curve that is gone.
    record->details().curve.reset();
    record->curved = false;
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetEase(const engine::AnimationCurve& curve) {
    Record* record = Alive(handle_);
    if (record == nullptr) {
        return self();
    }
    // Checked before anything is changed, so a refused curve leaves an earlier ease or curve in
    // force.
    if (curve.length() == 0) {
        engine::Debug::LogError("An ease curve needs at least one key; the tween keeps its ease");
        return self();
    }
    // The record owns its own copy, so the caller's curve object need not outlive the tween.
    record->details().curve = std::make_unique<engine::AnimationCurve>(curve);
    record->curved = true;
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetLoops(int loops, LoopType loopType) {
    Record* record = BeforeStart(handle_, "loops");
    if (record == nullptr) {
        return self();
    }
    // A sequence could not come to its end around a child that never ends, so an endless count is
    // cut to one loop here.
    if (loops < 0 && record->nested) {
        engine::Debug::LogError("A tween inside a sequence can't loop endlessly; it plays once");
        loops = 1;
    }
    if (loopType == LoopType::Incremental && record->isSequence) {
        engine::Debug::LogWarning("A sequence can't loop incrementally; it restarts instead");
        loopType = LoopType::Restart;
    }
    // The stored count is either endlessLoops or at least 1: -5 becomes endlessLoops, 0 becomes 1
    // and 3 stays 3.
    record->loops = loops < 0 ? endlessLoops : std::max(1, loops);
    record->setLoopType(loopType);
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetDelay(float seconds) {
    if (Record* record = BeforeStart(handle_, "delay")) {
        // The checked value is stored twice: once as the full delay that Delay() reports, and once
        // as the time left to wait. Both must be set together, or the tween would wait for a
        // different time than it reports.
        record->details().delay = detail::CheckedSeconds(seconds, "delay");
        record->setDelayLeft(record->details().delay);
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetUpdate(bool ignoreTimeScale) {
    if (Record* record = Alive(handle_)) {
        record->ignoreTimeScale = ignoreTimeScale;
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetUpdate(UpdateType updateType, bool ignoreTimeScale) {
    if (Record* record = Alive(handle_)) {
        record->setUpdateType(updateType);
        record->ignoreTimeScale = ignoreTimeScale;
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetRelative(bool relative) {
    Record* record = BeforeStart(handle_, "relative mode");
    if (record == nullptr) {
        return self();
    }
    // From has already turned the end value into a fixed start and end, so changing the flag now
    // could no longer alter them.
    if (record->details().startKnown) {
        engine::Debug::LogWarning("SetRelative after From is ignored; give From its relative flag");
        return self();
    }
    record->details().relative = relative;
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetId(Identity id) {
    if (Record* record = Alive(handle_)) {
        record->details().id = std::move(id);
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetTarget(Target target) {
    if (Record* record = Alive(handle_)) {
        record->details().target = target;
        // The last check was made for the old target, so its mark is cleared along with the
        // change.
        record->checkedAt = 0;
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::SetAutoKill(bool autoKill) {
    if (Record* record = Alive(handle_)) {
        record->details().autoKill = autoKill;
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::OnStart(Callback callback) {
    if (Record* record = Alive(handle_)) {
        // One callback is held per event, so a second call replaces the first instead of adding to
        // it. The same goes for the other callback options.
        record->details().onStart = std::move(callback);
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::OnUpdate(Callback callback) {
    if (Record* record = Alive(handle_)) {
        record->details().onUpdate = std::move(callback);
        // The flag sits on the record itself while the callback is in its details, so the two must
        // be set together.
        record->updates = true;
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::OnStepComplete(Callback callback) {
    if (Record* record = Alive(handle_)) {
        record->details().onStepComplete = std::move(callback);
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::OnComplete(Callback callback) {
    // DelayedCall keeps its own callback in this slot, so calling OnComplete on a delayed call
    // replaces what it was going to call.
    if (Record* record = Alive(handle_)) {
        record->details().onComplete = std::move(callback);
    }
    return self();
}

template <class Self> Self& TweenOptions<Self>::OnKill(Callback callback) {
    if (Record* record = Alive(handle_)) {
        record->details().onKill = std::move(callback);
    }
    return self();
}

template <class Self> void TweenOptions<Self>::Pause() const {
    if (Record* record = Controllable(handle_, "Pause")) {
        record->playing = false;
    }
}

template <class Self> void TweenOptions<Self>::Play() const {
    // A completed tween that is still alive can't be set going again this way; Restart has no such
    // condition.
    if (Record* record = Controllable(handle_, "Play"); record != nullptr && !record->complete) {
        record->playing = true;
    }
}

template <class Self> void TweenOptions<Self>::Restart(bool includeDelay) const {
    if (Record* record = Controllable(handle_, "Restart")) {
        // Held until the end of the block, because the rewind may kill the tween and the record is
        // still read afterwards.
        Pool::Busy busy(Pool::Get());
        detail::Rewind(*record, includeDelay);
        // Rewinding leaves the tween paused, so playing is set after it and not before, and a
        // tween killed on the way stays stopped.
        record->playing = !record->killed;
    }
}

template <class Self> void TweenOptions<Self>::Rewind(bool includeDelay) const {
    if (Record* record = Controllable(handle_, "Rewind")) {
        Pool::Busy busy(Pool::Get());
        detail::Rewind(*record, includeDelay);
    }
}

template <class Self> void TweenOptions<Self>::Complete() const {
    if (Record* record = Controllable(handle_, "Complete")) {
        Pool::Busy busy(Pool::Get());
        detail::CompleteNow(*record);
    }
}

template <class Self> void TweenOptions<Self>::Kill(bool complete) const {
    Record* record = Controllable(handle_, "Kill");
    if (record == nullptr) {
        return;
    }
    // Covers both steps: completing runs callbacks, and the same record is used again for the
    // kill.
    Pool::Busy busy(Pool::Get());
    if (complete) {
        detail::CompleteNow(*record);
    }
    Pool::Get().Kill(*record, true);
}

template <class Self> bool TweenOptions<Self>::IsActive() const {
    return Alive(handle_) != nullptr;
}

template <class Self> bool TweenOptions<Self>::IsPlaying() const {
    const Record* record = Alive(handle_);
    return record != nullptr && record->playing && !record->complete;
}

template <class Self> bool TweenOptions<Self>::IsComplete() const {
    const Record* record = Alive(handle_);
    return record != nullptr && record->complete;
}

template <class Self> float TweenOptions<Self>::Elapsed(bool includeLoops) const {
    const Record* record = Alive(handle_);
    if (record == nullptr) {
        return 0;
    }
    // `loop` counts the loops already finished. With a duration of 2, three loops done and a
    // position of 0.5, this gives 6.5, or 0.5 without loops. The sum is made in double and
    // narrowed only at the end.
    const double loopsDone = includeLoops ? static_cast<double>(record->loop) * record->duration : 0;
    return static_cast<float>(loopsDone + record->position);
}

template <class Self> float TweenOptions<Self>::Duration(bool includeLoops) const {
    const Record* record = Alive(handle_);
    if (record == nullptr) {
        return 0;
    }
    // Until a sequence is locked its length can still grow, so the running length is read instead
    // of the record's duration.
    const bool placing = record->isSequence && !record->details().sequence->locked;
    const float one = placing ? record->details().sequence->length : record->duration;
    if (!includeLoops) {
        return one;
    }
    // The delay is not counted: a 2 second tween with 3 loops gives 6, whatever its delay.
    return record->endless() ? std::numeric_limits<float>::infinity() : one * static_cast<float>(record->loops);
}

template <class Self> int TweenOptions<Self>::CompletedLoops() const {
    const Record* record = Alive(handle_);
    if (record == nullptr) {
        return 0;
    }
    // On completion `loop` still stands at the last loop, counted from 0, so one is added: after 3
    // loops it is 2 and the result is 3.
    return record->complete ? record->loop + 1 : record->loop;
}

template <class Self> int TweenOptions<Self>::Loops() const {
    const Record* record = Alive(handle_);
    return record == nullptr ? 0 : record->loops;
}

template <class Self> float TweenOptions<Self>::Delay() const {
    const Record* record = Alive(handle_);
    return record == nullptr ? 0 : record->details().delay;
}

// The member templates are defined in this source and not in the header, so another handle type
// needs its own line here or its calls won't link.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

} // namespace tween
