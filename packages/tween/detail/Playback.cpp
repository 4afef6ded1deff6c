#include "packages/tween/detail/Playback.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/log/Debug.h"
#include "packages/tween/detail/Pool.h"

namespace tween::detail {

namespace {

// Where an advance of a record by itself ended up.
struct Progress {
    int loopEnds = 0;
    bool finished = false;
};

void Moved(Record& record, double seconds, bool atEnd, bool forward, bool runCallbacks);

Pool& pool() {
    return Pool::Get();
}

const engine::Object* ContextOf(const Record& record) {
    return record.details().target.object();
}

// The eases that take a shape, kept with the record's details.
bool Shaped(Ease ease) {
    return (ease >= Ease::InElastic && ease <= Ease::InOutBack) || ease >= Ease::Flash;
}

float Eased(const Record& record, float t) {
    if (record.curved) {
        return record.details().curve->Evaluate(t);
    }
    const Ease ease = record.ease();
    return Shaped(ease) ? EaseValue(ease, t, record.details().shape) : EaseValue(ease, t);
}

bool Backwards(const Record& record, int loop) {
    return record.loopType() == LoopType::Yoyo && loop % 2 == 1;
}

int FiniteLoops(const Record& record) {
    return std::max(1, record.loops);
}

// The value at `eased` of the way through the record's loop.
template <class Value> Value ValueAt(const Record& record, Value start, Value change, float eased) {
    Value value = start + change * eased;
    if (record.loopType() == LoopType::Incremental) {
        value += change * static_cast<float>(record.loop);
    }
    return value;
}

// Writes the value for the record's loop and position. A setter that throws stops the tween.
bool Apply(Record& record) {
    engine::Transform* found = record.FoundTransform();
    if (found == nullptr && !HasValue(record.details().access, record.details().other)) {
        return true;
    }
    float t = record.duration > 0 ? static_cast<float>(record.position / record.duration) : (record.complete ? 1 : 0);
    if (Backwards(record, record.loop)) {
        t = 1 - t;
    }
    const float eased = Eased(record, t);
    if (found != nullptr) {
        WriteTransform(*found, record.property(), record.axis(),
                       ValueAt(record, record.transformStart(), record.transformChange(), eased));
        return true;
    }
    const Details& details = record.details();
    try {
        Write(details.access, details.other, ValueAt(record, record.start(), record.change(), eased));
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, ContextOf(record));
        pool().Kill(record, false);
        return false;
    }
    return true;
}

bool RunIfSet(Record& record, Callback& callback) {
    return !callback || Run(record, callback);
}

// A record that never had an update callback leaves its details unread.
bool RunUpdate(Record& record) {
    return !record.updates || RunIfSet(record, record.details().onUpdate);
}

// The step callback once for each loop end; a step that ends no loop leaves the details unread.
bool RunStepCompletes(Record& record, int times) {
    for (int i = 0; i < times && record.details().onStepComplete; ++i) {
        if (!Run(record, record.details().onStepComplete)) {
            return false;
        }
    }
    return !record.killed;
}

void Finish(Record& record) {
    record.complete = true;
    // A completion callback that restarts or rewinds its tween keeps it alive.
    if (!RunIfSet(record, record.details().onComplete) || !record.complete) {
        return;
    }
    if (record.details().autoKill) {
        pool().Kill(record, true);
    } else {
        record.playing = false;
    }
}

// Ends the loops that `position` has gone past, or all of them when the record takes no time,
// stopping at the end of the last loop.
Progress EndLoops(Record& record) {
    Progress progress;
    const double duration = record.duration;
    const int loops = record.loops;
    if (duration <= 0) {
        progress.loopEnds = loops - record.loop;
        progress.finished = true;
        record.loop = loops - 1;
        record.position = 0;
        return progress;
    }
    const double passes = std::floor(record.position / duration);
    if (loops >= 0 && passes >= loops - record.loop) {
        progress.loopEnds = loops - record.loop;
        progress.finished = true;
        record.loop = loops - 1;
        record.position = duration;
        return progress;
    }
    const int whole = static_cast<int>(std::min(passes, static_cast<double>(std::numeric_limits<int>::max() / 2)));
    progress.loopEnds = whole;
    record.loop += whole;
    record.position -= whole * duration;
    return progress;
}

// Moves the loop and position on by `seconds`. Most steps stay inside the loop and read nothing
// but the record.
Progress Forward(Record& record, double seconds) {
    if (record.duration > 0) {
        record.position += seconds;
        if (record.position < record.duration) {
            return {};
        }
    }
    return EndLoops(record);
}

// ---- sequences -------------------------------------------------------------------------------

double InnerAt(const Record& sequence, int loop, double position) {
    const double length = sequence.duration;
    if (length <= 0) {
        return 0;
    }
    double t = position / length;
    if (Backwards(sequence, loop)) {
        t = 1 - t;
    }
    // A linear timeline stays in double, so that items meet frame times exactly.
    if (!sequence.curved && sequence.ease() == Ease::Linear) {
        return std::clamp(length * t, 0.0, length);
    }
    return std::clamp(length * static_cast<double>(Eased(sequence, static_cast<float>(t))), 0.0, length);
}

void ReachForward(SequenceItem& item, double to, bool runCallbacks) {
    if (to < item.start) {
        return;
    }
    const double local = std::min(to - item.start, static_cast<double>(item.span));
    if (item.reached >= 0 && local == item.reached) {
        return;
    }
    Record* child = pool().FindLive(item.child);
    if (child == nullptr) {
        return;
    }
    item.reached = local;
    Moved(*child, local, local >= item.span, true, runCallbacks);
}

void ReachBackward(SequenceItem& item, double to, bool runCallbacks) {
    if (item.reached < 0) {
        return;
    }
    Record* child = pool().FindLive(item.child);
    if (child == nullptr) {
        return;
    }
    if (to < item.start) {
        item.reached = -1;
        Moved(*child, 0, false, false, runCallbacks);
        return;
    }
    const double local = std::min(to - item.start, static_cast<double>(item.span));
    if (local < item.reached) {
        item.reached = local;
        Moved(*child, local, false, false, runCallbacks);
    }
}

// Moves the sequence's own timeline to `to`: children in time order going forward and in reverse
// going back, and the callbacks passed on the way. Going forward a callback runs when the
// timeline passes or reaches its time, and one at the very start when a pass begins there; going
// back it runs when the timeline leaves its time behind, so a yoyo runs each callback once a
// pass, the turning points included.
void MoveInner(Record& sequence, double to, bool runCallbacks) {
    SequenceParts& parts = *sequence.details().sequence;
    const double from = parts.inner;
    auto& items = parts.items;
    if (to >= from) {
        const bool includeStart = parts.atPassStart;
        parts.atPassStart = false;
        for (std::size_t i = 0; i < items.size() && items[i].start <= to; ++i) {
            SequenceItem& item = items[i];
            if (item.call) {
                const bool passed = item.start > from || (includeStart && item.start >= from);
                if (runCallbacks && passed && !Run(sequence, item.call)) {
                    return;
                }
            } else {
                ReachForward(item, to, runCallbacks);
            }
            if (sequence.killed) {
                return;
            }
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0;) {
            SequenceItem& item = items[i];
            if (item.call) {
                const bool passed = item.start < from && item.start >= to;
                if (runCallbacks && passed && !Run(sequence, item.call)) {
                    return;
                }
            } else {
                ReachBackward(item, to, runCallbacks);
            }
            if (sequence.killed) {
                return;
            }
        }
    }
    parts.inner = to;
}

// A new loop begins, going forward: a restarting sequence goes back to its start without calls
// and begins a fresh pass.
void EnterLoop(Record& sequence) {
    if (sequence.loopType() != LoopType::Yoyo) {
        MoveInner(sequence, 0, false);
        sequence.details().sequence->atPassStart = true;
    }
}

// A loop is entered from its end, going back (a yoyo of an enclosing sequence).
void EnterLoopFromEnd(Record& sequence) {
    if (sequence.loopType() != LoopType::Yoyo) {
        MoveInner(sequence, sequence.duration, false);
    }
}

// Moves a sequence from one loop and position to another through the loops in between, running
// the step callback at each loop end passed going forward.
void MoveSequence(Record& sequence, int fromLoop, double fromPosition, int toLoop, double toPosition,
                  bool runCallbacks) {
    const bool forward = toLoop > fromLoop || (toLoop == fromLoop && toPosition >= fromPosition);
    if (forward) {
        for (int loop = fromLoop; loop <= toLoop; ++loop) {
            if (loop != fromLoop) {
                EnterLoop(sequence);
            }
            const double end = loop == toLoop ? toPosition : sequence.duration;
            MoveInner(sequence, InnerAt(sequence, loop, end), runCallbacks);
            if (sequence.killed) {
                return;
            }
            if (loop != toLoop && runCallbacks && !RunIfSet(sequence, sequence.details().onStepComplete)) {
                return;
            }
        }
        return;
    }
    for (int loop = fromLoop; loop >= toLoop; --loop) {
        if (loop != fromLoop) {
            EnterLoopFromEnd(sequence);
        }
        const double end = loop == toLoop ? toPosition : 0;
        MoveInner(sequence, InnerAt(sequence, loop, end), runCallbacks);
        if (sequence.killed) {
            return;
        }
    }
}

// Places a record nested in a sequence at `seconds` into its own time; `atEnd` when that is the end
// of its last loop.
void Moved(Record& record, double seconds, bool atEnd, bool forward, bool runCallbacks) {
    if (!record.started) {
        if (!forward) {
            return;
        }
        Begin(record, runCallbacks);
        if (record.killed) {
            return;
        }
    }
    const int loops = FiniteLoops(record);
    const double duration = record.duration;
    int loop = loops - 1;
    double position = duration;
    if (!atEnd) {
        loop = duration > 0 ? std::min(static_cast<int>(seconds / duration), loops - 1) : 0;
        position = std::min(seconds - loop * duration, duration);
    }
    const int fromLoop = record.loop;
    const double fromPosition = record.position;
    const bool wasComplete = record.complete;
    record.loop = loop;
    record.position = position;
    record.complete = forward && atEnd;
    if (record.isSequence) {
        MoveSequence(record, fromLoop, fromPosition, loop, position, runCallbacks);
    } else if (!Apply(record)) {
        return;
    }
    if (record.killed || !runCallbacks) {
        return;
    }
    if (!RunUpdate(record) || !forward) {
        return;
    }
    const bool completes = atEnd && !wasComplete;
    int loopEnds = completes ? 1 : 0;
    if (!record.isSequence) {
        loopEnds += std::max(0, loop - fromLoop);
    }
    if (RunStepCompletes(record, loopEnds) && completes) {
        RunIfSet(record, record.details().onComplete);
    }
}

void AdvanceSequence(Record& sequence, double seconds) {
    const int fromLoop = sequence.loop;
    const double fromPosition = sequence.position;
    const Progress progress = Forward(sequence, seconds);
    if (progress.finished) {
        sequence.complete = true;
    }
    MoveSequence(sequence, fromLoop, fromPosition, sequence.loop, sequence.position, true);
    if (sequence.killed || !RunUpdate(sequence)) {
        return;
    }
    if (progress.finished && RunIfSet(sequence, sequence.details().onStepComplete)) {
        Finish(sequence);
    }
}

void AdvanceTween(Record& record, double seconds) {
    const Progress progress = Forward(record, seconds);
    if (progress.finished) {
        record.complete = true;
    }
    if (!Apply(record) || !RunUpdate(record)) {
        return;
    }
    if (progress.loopEnds > 0 && !RunStepCompletes(record, progress.loopEnds)) {
        return;
    }
    if (progress.finished) {
        Finish(record);
    }
}

} // namespace

bool Run(Record& record, Callback& callback) {
    Pool::Busy busy(pool());
    // The callback is moved out while it runs, so that setting a new one from inside it cannot
    // destroy the one running.
    Callback running;
    running.swap(callback);
    try {
        running();
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, ContextOf(record));
    }
    if (!callback) {
        callback.swap(running);
    }
    return !record.killed;
}

void Begin(Record& record, bool runCallbacks) {
    record.started = true;
    if (record.isSequence) {
        Lock(record);
    }
    Details& details = record.details();
    if (record.endless() && record.duration <= 0) {
        engine::Debug::LogError("A tween that takes no time can't loop endlessly; it plays once", ContextOf(record));
        record.loops = 1;
    }
    if (HasValue(details.access, details.other) && !details.startKnown) {
        try {
            const Values start = Read(details.access, details.other);
            const Values change = details.relative ? details.end : Change(details.other, start, details.end);
            record.setStart(start);
            record.setChange(change);
            details.end = start + change;
        } catch (const std::exception& error) {
            engine::Debug::LogException(error, ContextOf(record));
            pool().Kill(record, false);
            return;
        }
    }
    if (runCallbacks) {
        RunIfSet(record, details.onStart);
    }
}

void Advance(Record& record, double seconds) {
    if (record.delayed) {
        const double left = record.details().delayLeft - seconds;
        record.setDelayLeft(std::max(left, 0.0));
        if (left > 0) {
            return;
        }
        seconds = -left;
    }
    if (!record.started) {
        Begin(record, true);
        if (record.killed) {
            return;
        }
    }
    if (record.isSequence) {
        AdvanceSequence(record, seconds);
    } else {
        AdvanceTween(record, seconds);
    }
}

void CompleteNow(Record& record) {
    if (record.complete) {
        return;
    }
    record.setDelayLeft(0);
    if (!record.started) {
        Begin(record, true);
        if (record.killed) {
            return;
        }
    }
    if (!record.endless()) {
        record.loop = record.loops - 1;
    }
    record.position = record.duration;
    record.complete = true;
    if (record.isSequence) {
        MoveInner(record, InnerAt(record, record.loop, record.position), true);
    } else {
        Apply(record);
    }
    if (!record.killed && RunUpdate(record)) {
        Finish(record);
    }
}

void Rewind(Record& record, bool includeDelay) {
    record.loop = 0;
    record.position = 0;
    record.complete = false;
    record.playing = false;
    record.setDelayLeft(includeDelay ? record.details().delay : 0);
    if (!record.started) {
        return;
    }
    if (record.isSequence) {
        MoveInner(record, 0, false);
        record.details().sequence->atPassStart = true;
    } else {
        Apply(record);
    }
}

float PlayLength(Record& record) {
    if (record.isSequence) {
        Lock(record);
    }
    return record.duration * static_cast<float>(FiniteLoops(record));
}

float SpanOf(Record& record) {
    return record.details().delay + PlayLength(record);
}

void Lock(Record& sequence) {
    SequenceParts& parts = *sequence.details().sequence;
    if (parts.locked) {
        return;
    }
    parts.locked = true;
    for (SequenceItem& item : parts.items) {
        item.start = item.insertedAt;
        item.span = 0;
        if (Record* child = pool().Find(item.child)) {
            item.start += child->details().delay;
            item.span = PlayLength(*child);
        }
        parts.length = std::max(parts.length, item.start + item.span);
    }
    std::stable_sort(parts.items.begin(), parts.items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    sequence.duration = parts.length;
}

} // namespace tween::detail
