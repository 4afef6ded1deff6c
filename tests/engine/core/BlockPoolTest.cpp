#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"

namespace {

std::uintptr_t Address(void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// Blocks made one after another lie one after another on cache lines, across chunks too; a freed
// block is handed out again first, and once all are free the pool lays blocks out from its start.
TEST(BlockPoolTest, BlocksLieInOrderAndAreReused) {
    engine::BlockPool pool(100);
    ASSERT_EQ(pool.blockSize(), 128u);
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; ++i) {
        blocks.push_back(pool.Allocate());
        EXPECT_EQ(Address(blocks.back()) % 64, 0u);
    }
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (i % 1024 != 0) {
            EXPECT_EQ(Address(blocks[i]) - Address(blocks[i - 1]), 128u) << i;
        }
    }
    pool.Free(blocks[10]);
    pool.Free(blocks[20]);
    EXPECT_EQ(pool.Allocate(), blocks[20]);
    EXPECT_EQ(pool.Allocate(), blocks[10]);
    for (void* block : blocks) {
        pool.Free(block);
    }
    EXPECT_EQ(pool.Allocate(), blocks[0]);
    EXPECT_EQ(pool.Allocate(), blocks[1]);
}

} // namespace
