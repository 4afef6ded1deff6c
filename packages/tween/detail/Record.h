#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Identity.h"
#include "packages/tween/LoopType.h"
#include "packages/tween/Target.h"
#include "packages/tween/UpdateType.h"
#include "packages/tween/detail/Access.h"

namespace tween::detail {

// Names one record of the pool; a record that is freed gets a new generation, so old handles to
// it read as gone.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

using Callback = std::function<void()>;

// A tween, delayed call or sequence placed in a sequence, or a callback placed there.
struct SequenceItem {
    float insertedAt = 0;
    // Where it begins (its own delay included) and how long it plays, fixed when the sequence starts.
    float start = 0;
    float span = 0;
    Handle child;
    Callback call;
    // The child's own time where the sequence last left it; negative while it has not been reached.
    double reached = -1;
};

struct SequenceParts {
    std::vector<SequenceItem> items;
    float length = 0;
    float lastInsertedAt = 0;
    bool locked = false;
    // The position on the sequence's own timeline where it last left its children.
    double inner = 0;
    // Whether the next forward move begins a pass, and so also runs the callbacks at its start.
    bool atPassStart = true;
};

// The parts of a record that a step does not read: how a value other than a transform's is read and
// written, what is left of the delay, the settings used at its start, the shape of the eases that
// have one, the callbacks, and what the operations by target and by identity compare. What a step
// through a getter and a setter reads comes first, in two cache lines.
struct alignas(64) Details {
    // How the value is read and written: a transform's position or scale, or any other kind.
    TransformAccess access;
    // The fourth start and change values, which only a colour uses.
    float startAlpha = 0;
    float changeAlpha = 0;
    OtherAccess other;
    // Called after every step, when the record's `updates` says there may be one.
    Callback onUpdate;
    // What is left of the delay; the record's `delayed` says whether any is.
    double delayLeft = 0;
    Target target;
    float delay = 0;
    bool autoKill = true;
    bool relative = false;
    // Set by From: start and end are known before the tween starts.
    bool startKnown = false;
    EaseShape shape = DefaultShape();
    // The end value as given until the tween starts, then the end it plays to.
    Values end{0};
    // The sequence this record plays in, when it is nested.
    Handle parent;
    Identity id;
    std::unique_ptr<SequenceParts> sequence;
    // An ease curve in place of the named ease, when the record's `curved` says so.
    std::unique_ptr<engine::AnimationCurve> curve;
    Callback onStart;
    Callback onStepComplete;
    Callback onComplete;
    Callback onKill;
};

// One tween, sequence or delayed call: what a step reads, in one cache line. A transform tween's
// step reads nothing else unless it ends a loop, or has an update callback, an ease curve or an
// ease with a shape; the rest lies in its details. Records live only in the pool's chunks, which is
// where a record finds its index and its details.
struct alignas(64) Record {
    double position = 0;
    // What a transform tween writes to, as found at `checkedAt`; null when it names no live transform.
    engine::Transform* transform = nullptr;
    std::uint32_t generation = 1;
    float duration = 0;
    int loops = 1;
    // The current loop; `position` is the time into it.
    int loop = 0;
    // The handle table's count of releases when the target was last found alive and `transform`
    // found; 0 when that has to be done again.
    std::uint32_t checkedAt = 0;
    bool inUse : 1 = false;
    bool killed : 1 = false;
    bool playing : 1 = true;
    bool started : 1 = false;
    bool complete : 1 = false;
    bool nested : 1 = false;
    bool ignoreTimeScale : 1 = false;
    bool isSequence : 1 = false;
    // The details hold an ease curve, and maybe an update callback.
    bool curved : 1 = false;
    bool updates : 1 = false;
    // Some of the delay is left.
    bool delayed : 1 = false;

    // Where the record sits in the pool, as its handles name it.
    std::uint32_t index() const;
    Details& details() const;
    bool endless() const { return loops < 0; }

    Ease ease() const { return static_cast<Ease>(ease_); }
    void setEase(Ease ease) { ease_ = static_cast<std::uint8_t>(ease); }
    LoopType loopType() const { return static_cast<LoopType>(loopType_); }
    void setLoopType(LoopType type) { loopType_ = static_cast<std::uint8_t>(type); }
    UpdateType updateType() const { return static_cast<UpdateType>(updateType_); }
    void setUpdateType(UpdateType type) { updateType_ = static_cast<std::uint8_t>(type); }
    void setDelayLeft(double seconds) {
        details().delayLeft = seconds;
        delayed = seconds > 0;
    }

    // The start and the change hold up to four values; a transform takes the first three.
    Values start() const { return {start_.x, start_.y, start_.z, details().startAlpha}; }
    Values change() const { return {change_.x, change_.y, change_.z, details().changeAlpha}; }
    engine::Vector3 transformStart() const { return start_; }
    engine::Vector3 transformChange() const { return change_; }
    void setStart(const Values& values) {
        start_ = {values.x, values.y, values.z};
        details().startAlpha = values.w;
    }
    void setChange(const Values& values) {
        change_ = {values.x, values.y, values.z};
        details().changeAlpha = values.w;
    }

    // A transform tween's property and axis, which the step reads, are kept here as well as in the
    // details' access; both are set once, when the tween is made.
    void setAccess(TransformAccess access) {
        property_ = static_cast<std::uint8_t>(access.property);
        axis_ = static_cast<std::int8_t>(access.axis);
        details().access = std::move(access);
    }
    TransformAccess::Property property() const { return static_cast<TransformAccess::Property>(property_); }
    int axis() const { return axis_; }

    // Whether the target is still alive. The handle table is read only when some object has been
    // destroyed since the record last looked, and the look also finds the transform it writes to.
    bool TargetAlive() {
        const std::uint32_t releases = engine::HandleTable::releases();
        if (checkedAt == releases) {
            return true;
        }
        const Details& cold = details();
        if (!cold.target.alive()) {
            return false;
        }
        transform = cold.access.transform.get();
        checkedAt = releases;
        return true;
    }
    // The transform to write to without asking the handle table, while nothing has been destroyed
    // since it was found; null otherwise.
    engine::Transform* FoundTransform() const {
        return checkedAt == engine::HandleTable::releases() ? transform : nullptr;
    }

private:
    // The named eases, loop types and update types are small numbers, so they share bytes with the flags.
    std::uint8_t ease_ : 6 = static_cast<std::uint8_t>(defaultEase);
    std::uint8_t loopType_ : 2 = static_cast<std::uint8_t>(LoopType::Restart);
    std::uint8_t updateType_ : 1 = static_cast<std::uint8_t>(UpdateType::Normal);
    std::uint8_t property_ : 2 = static_cast<std::uint8_t>(TransformAccess::Property::LocalPosition);
    std::int8_t axis_ : 3 = -1;
    engine::Vector3 start_{0, 0, 0};
    engine::Vector3 change_{0, 0, 0};
};
static_assert(sizeof(Record) == 64, "a record is one cache line; what a step does not read belongs in its details");

// The pool keeps records in chunks aligned to their own size, so that a record finds its chunk from
// its own address. A chunk's last line holds no record: it says which index the chunk's first record
// has and where the records' details are. So a chunk spans `lines` indices, and the last is never a
// record's.
struct alignas(8192) Chunk {
    static constexpr std::uint32_t lines = 128;
    static constexpr std::uint32_t size = lines - 1;
    Record records[size];
    // One for each record.
    std::unique_ptr<Details[]> details;
    std::uint32_t first = 0;

    static const Chunk& Of(const Record& record) {
        return *reinterpret_cast<const Chunk*>(reinterpret_cast<std::uintptr_t>(&record) &
                                               ~(std::uintptr_t{alignof(Chunk)} - 1));
    }
    std::uint32_t slot(const Record& record) const { return static_cast<std::uint32_t>(&record - records); }
};
static_assert(sizeof(Chunk) == alignof(Chunk) && sizeof(Chunk) == Chunk::lines * sizeof(Record),
              "a chunk's records fill its alignment but for its last line");

inline std::uint32_t Record::index() const {
    const Chunk& chunk = Chunk::Of(*this);
    return chunk.first + chunk.slot(*this);
}
inline Details& Record::details() const {
    const Chunk& chunk = Chunk::Of(*this);
    return chunk.details[chunk.slot(*this)];
}

} // namespace tween::detail
