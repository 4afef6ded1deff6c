/*
 * Turns a tween around so that it plays from another value, as long as it has not started. Each
 * From overload goes through FromTarget, which refuses records that can't take it, and then
 * FixStart, which settles start, change and end and writes the start value straight away.
 * From(bool) makes the value found now the end; the others supply the start themselves.
 */
#include "packages/tween/Tween.h"

#include <exception>

#include "engine/log/Debug.h"
#include "packages/tween/detail/Pool.h"

namespace tween {

namespace {

using detail::Record;
using detail::Values;

// The record From may still change: alive, with a value, and not started.
Record* FromTarget(detail::Handle handle) {
    Record* record = detail::Pool::Get().FindLive(handle);
    if (record == nullptr) {
        return nullptr;
    }
    if (record->started) {
        engine::Debug::LogWarning("From on a tween that has started is ignored");
        return nullptr;
    }
    const detail::ValueKind kind = detail::KindOf(record->details().access, record->details().other);
    if (kind == detail::ValueKind::None || kind == detail::ValueKind::Path) {
        engine::Debug::LogWarning("This tween can't play from another value; From is ignored");
        return nullptr;
    }
    return record;
}

// Reads the value now (which also fixes the base of rotations), fixes start and end, and writes
// the start at once. Returns false, having stopped the tween, when reading or writing throws.
bool FixStart(Record& record, bool useCurrentAsEnd, const Values* from) {
    detail::Details& details = record.details();
    try {
        const Values now = detail::Read(details.access, details.other);
        const Values given = details.end;
        // Without a given value, the stored end becomes the start and the current value the end.
        // With 2 now and a stored 10 the tween runs from 10 to 2; when relative, a stored 3 is
        // added to the current value and it runs from 5 to 2.
        const Values start = useCurrentAsEnd ? (details.relative ? now + given : given) : *from;
        Values change;
        if (useCurrentAsEnd) {
            details.end = now;
            change = detail::Change(details.other, start, details.end);
        } else {
            // A relative end is an offset from the given start: from 4 with 3 it plays to 7. The
            // end is then rebuilt from start and change, so that the stored values agree.
            change = details.relative ? given : detail::Change(details.other, start, given);
            details.end = start + change;
        }
        record.setStart(start);
        record.setChange(change);
        // From here on SetRelative is refused, since the flag has already been worked into these
        // values.
        details.startKnown = true;
        detail::Write(details.access, details.other, start);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, details.target.object());
        detail::Pool::Get().Kill(record, false);
        return false;
    }
    return true;
}

template <class Value> void FromValue(detail::Handle handle, detail::ValueKind kind, Value value) {
    Record* record = FromTarget(handle);
    if (record == nullptr) {
        return;
    }
    // FixStart combines the value with the tween's own end without checking kinds, so a mismatch
    // has to be stopped here.
    if (detail::KindOf(record->details().access, record->details().other) != kind) {
        engine::Debug::LogError("From was given a value of another kind than the tween's; it is ignored");
        return;
    }
    const Values from = detail::ToValues(value);
    FixStart(*record, false, &from);
}

} // namespace

Tween& Tween::From(bool relative) {
    if (Record* record = FromTarget(handle())) {
        // Set before FixStart, which reads it. It replaces what SetRelative chose, while the
        // overloads taking a value keep that choice.
        record->details().relative = relative;
        FixStart(*record, true, nullptr);
    }
    return *this;
}

Tween& Tween::From(float value) {
    FromValue(handle(), detail::ValueKind::Float, value);
    return *this;
}

Tween& Tween::From(engine::Vector2 value) {
    FromValue(handle(), detail::ValueKind::Vector2, value);
    return *this;
}

Tween& Tween::From(engine::Vector3 value) {
    FromValue(handle(), detail::ValueKind::Vector3, value);
    return *this;
}

Tween& Tween::From(engine::Color value) {
    FromValue(handle(), detail::ValueKind::Color, value);
    return *this;
}

} // namespace tween
