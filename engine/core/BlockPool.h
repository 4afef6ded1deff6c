#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Equal blocks carved from large chunks in address order, each starting on a cache line. Objects made
// one after another lie one after another, so a pass over them in the order they were made streams
// through memory instead of hopping between scattered heap allocations. Freed blocks are reused first,
// last freed first; once every block is free the pool starts again from its first chunk, so a world
// rebuilt from nothing is laid out in order again. Chunks are kept for the life of the program.
class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate();
    void Free(void* block);
    std::size_t blockSize() const { return blockSize_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct ChunkDeleter {
        void operator()(std::byte* chunk) const;
    };

    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kBlocksPerChunk = 1024;

    std::size_t blockSize_;
    std::vector<std::unique_ptr<std::byte, ChunkDeleter>> chunks_;
    FreeBlock* free_ = nullptr;
    // Blocks carved from the chunks so far, and blocks handed out and not freed.
    std::size_t carved_ = 0;
    std::size_t live_ = 0;
};

} // namespace engine
