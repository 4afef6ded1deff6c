#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "packages/tween/UpdateType.h"
#include "packages/tween/detail/Record.h"

namespace tween::detail {

// Owns every tween, sequence and delayed call. Records live in chunks that never move, so that a
// reference to one stays good while callbacks create others, and records made one after another lie
// one after another. A killed record is freed only when no update and no callback is running, so
// code may kill anything, itself included, from inside a callback.
class Pool {
public:
    static Pool& Get();

    // Keeps records from being freed while it lives.
    class Busy {
    public:
        explicit Busy(Pool& pool) : pool_(pool) { ++pool_.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Pool& pool_;
    };

    // A fresh record, listed to play from the next tween update on.
    Record& Create();
    Handle HandleOf(const Record& record) const { return {record.index(), record.generation}; }
    // The record while it is alive and not killed; null for a handle to anything else.
    Record* Find(Handle handle);
    // Like Find, but also kills, silently, a record whose target has been destroyed.
    Record* FindLive(Handle handle);

    // Stops a record for good, and the records nested in it. With `runCallbacks` its kill callback
    // runs; a silent kill (for a destroyed target, or a reset) calls nothing.
    void Kill(Record& record, bool runCallbacks);
    // The record now plays inside a sequence and no longer by itself.
    void Unlist(Record& record);

    // Visits the live records that play by themselves, in the order they were made. Records made
    // during the visit are not visited.
    template <class Visit> void ForEachListed(Visit visit) {
        Busy busy(*this);
        const std::size_t count = listed_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Record* record = FindLive(listed_[i]); record != nullptr && !record->nested) {
                visit(*record);
            }
        }
    }

    // Advances every listed record of this update type by the frame's time.
    void Update(UpdateType type);
    // Kills everything silently; the engine is being reset.
    void Clear();

private:
    // Only for an index that names a record: see `Names`.
    Record& At(std::uint32_t index) { return chunks_[index / Chunk::lines]->records[index % Chunk::lines]; }
    bool Names(std::uint32_t index) const { return index < count_ && index % Chunk::lines != Chunk::size; }
    void Flush();
    void Release(std::uint32_t index);
    void Compact();

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint32_t count_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<Handle> listed_;
    std::vector<std::uint32_t> pendingRelease_;
    int busy_ = 0;
    bool needsCompaction_ = false;
};

} // namespace tween::detail
