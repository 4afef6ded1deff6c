/*
 * Builds the timeline of a sequence: items with a start time and either a child tween or a
 * callback, kept in the record's SequenceParts beside the total length and the last insertion
 * time. The public methods work out the time, while Place and PlaceCallback check and add the
 * item. Every change goes through Open, which refuses a locked sequence. A refused call changes
 * nothing in the timeline and still returns the sequence, so chained calls go on.
 */
#include "packages/tween/Sequence.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log/Debug.h"
#include "packages/tween/detail/Make.h"
#include "packages/tween/detail/Playback.h"
#include "packages/tween/detail/Pool.h"

namespace tween {

namespace {

using detail::Pool;
using detail::Record;
using detail::SequenceItem;

// The sequence record while items may still be added to it.
Record* Open(detail::Handle handle, const char* operation) {
    Record* sequence = Pool::Get().FindLive(handle);
    // A sequence that is no longer live makes the operation do nothing, without an error; only a
    // locked one is reported.
    if (sequence == nullptr) {
        return nullptr;
    }
    if (sequence->details().sequence->locked) {
        engine::Debug::LogError(std::string("A sequence that has started or sits in another can't change; ") +
                                operation + " is ignored");
        return nullptr;
    }
    return sequence;
}

// The tween to place in the sequence, once it is fit to be placed there.
Record* Adoptable(Record& sequence, const Tween& tween) {
    Record* child = Pool::Get().FindLive(tween.handle());
    const char* refusal = nullptr;
    // This test has to come first, as the later ones read through `child`.
    if (child == nullptr) {
        refusal = "the tween is gone";
    } else if (child->nested) {
        refusal = "the tween is in a sequence already";
    } else if (child == &sequence) {
        refusal = "a sequence can't hold itself";
    } else if (child->started || child->details().delayLeft < child->details().delay) {
        refusal = "the tween is already playing";
    }
    if (refusal != nullptr) {
        engine::Debug::LogError(std::string("Can't add to the sequence: ") + refusal);
        return nullptr;
    }
    // Has to happen before Place measures the child, as an endless one would have no finite span
    // to add to the length.
    if (child->endless()) {
        engine::Debug::LogError("A tween inside a sequence can't loop endlessly; it plays once");
        child->loops = 1;
    }
    return child;
}

void Place(detail::Handle handle, float at, const Tween& tween, const char* operation) {
    Record* sequence = Open(handle, operation);
    if (sequence == nullptr) {
        return;
    }
    Record* child = Adoptable(*sequence, tween);
    if (child == nullptr) {
        return;
    }
    // Both records have passed their checks by now, so a refused tween is left out of the sequence
    // with its parent unset.
    Pool::Get().Unlist(*child);
    child->details().parent = Pool::Get().HandleOf(*sequence);
    detail::SequenceParts& parts = *sequence->details().sequence;
    SequenceItem item;
    item.insertedAt = at;
    item.child = tween.handle();
    parts.items.push_back(std::move(item));
    // Join reads this to start its tween alongside this one.
    parts.lastInsertedAt = at;
    // The length never shrinks here: at length 5, a child spanning 1 second placed at 2 leaves it
    // at 5, and one placed at 4.5 makes it 5.5.
    parts.length = std::max(parts.length, at + detail::SpanOf(*child));
}

void PlaceCallback(detail::Handle handle, float at, std::function<void()> callback, const char* operation) {
    Record* sequence = Open(handle, operation);
    if (sequence == nullptr || !callback) {
        return;
    }
    detail::SequenceParts& parts = *sequence->details().sequence;
    SequenceItem item;
    item.insertedAt = at;
    item.call = std::move(callback);
    parts.items.push_back(std::move(item));
    // lastInsertedAt isn't touched, so a Join after a callback still lines up with the last tween
    // placed.
    parts.length = std::max(parts.length, at);
}

} // namespace

Sequence NewSequence() {
    Pool& pool = Pool::Get();
    Record& record = pool.Create();
    // Has to be set before the handle is given out, since the sequence methods read through it
    // without a check.
    record.details().sequence = std::make_unique<detail::SequenceParts>();
    record.isSequence = true;
    record.setEase(Ease::Linear);
    return Sequence(pool.HandleOf(record));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Record* sequence = Pool::Get().FindLive(handle())) {
        Place(handle(), sequence->details().sequence->length, tween, "Append");
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Place(handle(), detail::CheckedSeconds(atSeconds, "insertion time"), tween, "Insert");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Record* sequence = Pool::Get().FindLive(handle())) {
        Place(handle(), sequence->details().sequence->lastInsertedAt, tween, "Join");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* sequence = Open(handle(), "AppendInterval")) {
        // No item is added; the longer length alone makes the next Append start after the gap,
        // while Join still uses the last tween's time.
        sequence->details().sequence->length += detail::CheckedSeconds(seconds, "interval");
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Record* sequence = Open(handle(), "PrependInterval");
    if (sequence == nullptr) {
        return *this;
    }
    const float shift = detail::CheckedSeconds(seconds, "interval");
    detail::SequenceParts& parts = *sequence->details().sequence;
    // Items, join time and length move by the same shift, which keeps their spacing: with a shift
    // of 3, a tween at 1 in a timeline of 4 moves to 4 in one of 7.
    for (SequenceItem& item : parts.items) {
        item.insertedAt += shift;
    }
    parts.lastInsertedAt += shift;
    parts.length += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (Record* sequence = Pool::Get().FindLive(handle())) {
        // The callback sits exactly at the current end, so the length stays the same and a
        // following Append starts at that same time.
        PlaceCallback(handle(), sequence->details().sequence->length, std::move(callback), "AppendCallback");
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    PlaceCallback(handle(), detail::CheckedSeconds(atSeconds, "insertion time"), std::move(callback), "InsertCallback");
    return *this;
}

} // namespace tween
