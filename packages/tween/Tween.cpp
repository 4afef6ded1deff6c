#include "packages/tween/Tween.h"

#include <exception>
#include <variant>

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
    if (!detail::HasValue(record->access) || std::holds_alternative<detail::ScalePathAccess>(record->access)) {
        engine::Debug::LogWarning("This tween can't play from another value; From is ignored");
        return nullptr;
    }
    return record;
}

template <class Kind> bool Holds(const Record& record) {
    return std::holds_alternative<Kind>(record.access);
}

// Reads the value now (which also fixes the base of rotations), fixes start and end, and writes
// the start at once. Returns false, having stopped the tween, when reading or writing throws.
bool FixStart(Record& record, bool useCurrentAsEnd, const Values* from) {
    try {
        const Values now = detail::Read(record.access);
        const Values given = record.end;
        if (useCurrentAsEnd) {
            record.start = record.relative ? now + given : given;
            record.end = now;
            record.change = detail::Change(record.access, record.start, record.end);
        } else {
            record.start = *from;
            record.change = record.relative ? given : detail::Change(record.access, record.start, given);
            record.end = record.start + record.change;
        }
        record.startKnown = true;
        detail::Write(record.access, record.start);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, record.target.object());
        detail::Pool::Get().Kill(record, false);
        return false;
    }
    return true;
}

template <class Kind, class Value> void FromValue(detail::Handle handle, Value value) {
    Record* record = FromTarget(handle);
    if (record == nullptr) {
        return;
    }
    if (!Holds<Kind>(*record)) {
        engine::Debug::LogError("From was given a value of another kind than the tween's; it is ignored");
        return;
    }
    const Values from = detail::ToValues(value);
    FixStart(*record, false, &from);
}

} // namespace

Tween& Tween::From(bool relative) {
    if (Record* record = FromTarget(handle())) {
        record->relative = relative;
        FixStart(*record, true, nullptr);
    }
    return *this;
}

Tween& Tween::From(float value) {
    FromValue<detail::FloatAccess>(handle(), value);
    return *this;
}

Tween& Tween::From(engine::Vector2 value) {
    FromValue<detail::Vector2Access>(handle(), value);
    return *this;
}

Tween& Tween::From(engine::Vector3 value) {
    Record* record = detail::Pool::Get().FindLive(handle());
    if (record != nullptr && Holds<detail::RotationAccess>(*record)) {
        FromValue<detail::RotationAccess>(handle(), value);
    } else {
        FromValue<detail::Vector3Access>(handle(), value);
    }
    return *this;
}

Tween& Tween::From(engine::Color value) {
    FromValue<detail::ColorAccess>(handle(), value);
    return *this;
}

} // namespace tween
