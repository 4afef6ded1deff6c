#include "engine/core/BlockPool.h"

#include <algorithm>
#include <new>

#include <sanitizer/asan_interface.h>

namespace engine {

BlockPool::BlockPool(std::size_t blockSize)
    : blockSize_((std::max(blockSize, sizeof(FreeBlock)) + kLine - 1) / kLine * kLine) {}

void BlockPool::ChunkDeleter::operator()(std::byte* chunk) const {
    ::operator delete (chunk, std::align_val_t{kLine});
}

void* BlockPool::Allocate() {
    ++live_;
    if (free_ != nullptr) {
        FreeBlock* block = free_;
        ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
        free_ = block->next;
        return block;
    }
    const std::size_t chunk = carved_ / kBlocksPerChunk;
    if (chunk == chunks_.size()) {
        chunks_.emplace_back(
            static_cast<std::byte*>(::operator new (blockSize_* kBlocksPerChunk, std::align_val_t{kLine})));
    }
    void* block = chunks_[chunk].get() + (carved_ % kBlocksPerChunk) * blockSize_;
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
    ++carved_;
    return block;
}

// Under the address sanitizer a free block is poisoned, so a stale pointer into the pool is reported
// as it would be for the heap.
void BlockPool::Free(void* block) {
    if (--live_ == 0) {
        free_ = nullptr;
        carved_ = 0;
    } else {
        free_ = ::new (block) FreeBlock{free_};
    }
    ASAN_POISON_MEMORY_REGION(block, blockSize_);
}

} // namespace engine
