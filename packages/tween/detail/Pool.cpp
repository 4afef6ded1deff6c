/*
 * Hands out tween records, steps the listed ones once per frame or fixed step, and takes their
 * slots back. A kill only marks a record and queues its index; when the outermost Busy scope ends,
 * the queue is flushed and each record is reset under a new generation. The list of records to
 * step may hold stale entries meanwhile, which the walks skip by generation and flags until an
 * update that is not nested compacts it.
 */
#include "packages/tween/detail/Pool.h"

#include <algorithm>

#include "engine/core/Systems.h"
#include "engine/time/Time.h"
#include "packages/tween/detail/Playback.h"

namespace tween::detail {

namespace {

engine::SystemRegistration frameUpdate(engine::Stage::AfterUpdate, 0, [] { Pool::Get().Update(UpdateType::Normal); });
engine::SystemRegistration fixedUpdate(engine::Stage::AfterFixedStep, 0, [] { Pool::Get().Update(UpdateType::Fixed); });
engine::SystemRegistration reset(engine::Stage::Reset, 0, [] { Pool::Get().Clear(); });

} // namespace

Pool& Pool::Get() {
    static Pool pool;
    return pool;
}

Pool::Busy::~Busy() {
    if (--pool_.busy_ == 0) {
        pool_.Flush();
    }
}

Record& Pool::Create() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (count_ % Chunk::lines == 0) {
            Chunk& chunk = *chunks_.emplace_back(std::make_unique<Chunk>());
            chunk.details = std::make_unique<Details[]>(Chunk::size);
            chunk.first = count_;
        }
        index = count_++;
        // The chunk's last line holds no record, so its index is skipped: after index 126 the
        // count goes from 127 to 128, and the next new record opens a chunk whose first index is
        // 128.
        if (count_ % Chunk::lines == Chunk::size) {
            ++count_;
        }
    }
    Record& record = At(index);
    record.inUse = true;
    listed_.push_back(HandleOf(record));
    return record;
}

Record* Pool::Find(Handle handle) {
    if (!Names(handle.index)) {
        return nullptr;
    }
    Record& record = At(handle.index);
    if (record.generation != handle.generation || !record.inUse || record.killed) {
        return nullptr;
    }
    return &record;
}

Record* Pool::FindLive(Handle handle) {
    Record* record = Find(handle);
    if (record != nullptr && !record->TargetAlive()) {
        Kill(*record, false);
        return nullptr;
    }
    return record;
}

void Pool::Kill(Record& record, bool runCallbacks) {
    if (!record.inUse || record.killed) {
        return;
    }
    Busy busy(*this);
    // Marked before any callback runs, so a second kill from inside one returns early and the
    // index is queued only once.
    record.killed = true;
    record.playing = false;
    pendingRelease_.push_back(record.index());
    Details& details = record.details();
    if (details.sequence != nullptr) {
        for (SequenceItem& item : details.sequence->items) {
            if (Record* child = Find(item.child)) {
                Kill(*child, runCallbacks);
            }
        }
    }
    if (runCallbacks && details.onKill) {
        Run(record, details.onKill);
    }
}

void Pool::Unlist(Record& record) {
    record.nested = true;
    // The entry stays in the list for now, since a walk by position may be under way.
    needsCompaction_ = true;
}

void Pool::Update(UpdateType type) {
    // Compacting shifts entries, so it waits until no walk further up the stack is using positions
    // in the list.
    if (busy_ == 0 && needsCompaction_) {
        Compact();
    }
    Busy busy(*this);
    const double game = engine::Time::deltaTime();
    const double real = engine::Time::unscaledDeltaTime();
    // Records created by callbacks land beyond this count and are first stepped by a later update.
    const std::size_t count = listed_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Handle handle = listed_[i];
        Record& record = At(handle.index);
        if (record.generation != handle.generation || record.killed || record.nested || record.updateType() != type) {
            continue;
        }
        if (!record.TargetAlive()) {
            Kill(record, false);
            continue;
        }
        const double seconds = record.ignoreTimeScale ? real : game;
        if (record.playing && seconds > 0) {
            Advance(record, seconds);
        }
    }
}

void Pool::Clear() {
    {
        // This scope must close before the list is cleared below, so that the flush still finds
        // its entries. Inside an outer Busy scope nothing is freed yet and the list is left for
        // compaction.
        Busy busy(*this);
        for (std::uint32_t index = 0; index < count_; ++index) {
            if (Names(index) && At(index).inUse) {
                Kill(At(index), false);
            }
        }
    }
    if (busy_ == 0) {
        listed_.clear();
        needsCompaction_ = false;
    }
}

void Pool::Flush() {
    while (!pendingRelease_.empty()) {
        const std::uint32_t index = pendingRelease_.back();
        pendingRelease_.pop_back();
        Release(index);
    }
}

void Pool::Release(std::uint32_t index) {
    Record& record = At(index);
    std::uint32_t generation = record.generation + 1;
    // Generation 0 is skipped on wrap-around, so a default Handle never matches a record.
    if (generation == 0) {
        generation = 1;
    }
    record.details() = Details{};
    record = Record{};
    record.generation = generation;
    free_.push_back(index);
    // A record freed while last in the list is dropped at once, sparing short-lived ones a
    // compaction.
    if (!listed_.empty() && listed_.back().index == index) {
        listed_.pop_back();
    } else {
        needsCompaction_ = true;
    }
}

void Pool::Compact() {
    // Erasing keeps the remaining order, so records still play in the order they were made.
    std::erase_if(listed_, [this](const Handle& handle) {
        const Record& record = At(handle.index);
        return record.generation != handle.generation || record.killed || record.nested;
    });
    needsCompaction_ = false;
}

} // namespace tween::detail
