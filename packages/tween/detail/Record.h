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

// The parts of a record that a step does not read: the settings used at its start, the shape of
// the eases that have one, the callbacks of its start, loop ends, completion and kill, and what the
// operations by identity compare.
struct Details {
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
    // How the value is read and written, unless it is a transform's (which the record holds).
    OtherAccess other;
    std::unique_ptr<SequenceParts> sequence;
    // An ease curve in place of the named ease, when the record's `curved` says so.
    std::unique_ptr<engine::AnimationCurve> curve;
    // Called after every step, when the record's `updates` says there may be one.
    Callback onUpdate;
    Callback onStart;
    Callback onStepComplete;
    Callback onComplete;
    Callback onKill;
};

// One tween, sequence or delayed call: what a step reads, in two cache lines. A transform tween's step
// reads nothing else unless it ends a loop or has an update callback or an ease curve; the rest lies
// in the details, a table beside the records.
struct alignas(64) Record {
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    float duration = 0;
    int loops = 1;
    // The current loop and the time into it.
    int loop = 0;
    Ease ease = defaultEase;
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
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    // The handle table's count of releases when the target was last found alive and `transform`
    // found; 0 when that has to be done again.
    std::uint32_t checkedAt = 0;
    double position = 0;
    double delayLeft = 0;

    Target target;
    Values start{0};
    Values change{0};
    TransformAccess access;
    // Owned by the pool, which keeps it beside the record for as long as the pool lives.
    Details* details = nullptr;
    // What `access` writes to, as found at `checkedAt`; null when it names no live transform.
    engine::Transform* transform = nullptr;

    bool endless() const { return loops < 0; }
    // Whether the target is still alive. The handle table is read only when some object has been
    // destroyed since the record last looked, and the look also finds the transform it writes to.
    bool TargetAlive() {
        const std::uint32_t releases = engine::HandleTable::releases();
        if (checkedAt == releases) {
            return true;
        }
        if (!target.alive()) {
            return false;
        }
        transform = access.transform.get();
        checkedAt = releases;
        return true;
    }
    // The transform to write to without asking the handle table, while nothing has been destroyed
    // since it was found; null otherwise.
    engine::Transform* FoundTransform() const {
        return checkedAt == engine::HandleTable::releases() ? transform : nullptr;
    }
};
static_assert(sizeof(Record) == 128, "a record is two cache lines; what a step does not read belongs in its details");

} // namespace tween::detail
