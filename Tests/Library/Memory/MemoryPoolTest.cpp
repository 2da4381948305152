/*
 * Checks that MemoryPool carves fixed-size elements out of 8176-byte chunks, each taken as a
 * single block from a Heap, and that it hands freed elements back last-in first-out. With no heap,
 * it falls back to the general allocator. Each fixture builds a Heap over a 1 MiB vector, and
 * LiveBlocks reads the heap's block count to show how many chunks the pool holds.
 */
#include "Library/Memory/MemoryPool.h"

#include "Library/Memory/Heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr u32 POOL_TEST_HEAP_INDEX = 3;

// Only the first statistic is returned; the tests treat it as the number of allocated heap blocks.
u32 LiveBlocks(const Heap& heap) {
    u32 count = 0;
    u32 totalFree = 0;
    u32 biggest = 0;
    heap.GetStatistics(count, totalFree, biggest);
    return count;
}

}  // namespace

class MemoryPoolTest : public testing::Test {
protected:
    // Declared before heap, so the buffer exists when heap is constructed and is destroyed after
    // it.
    std::vector<u8> memory = std::vector<u8>(1 << 20);
    Heap heap{POOL_TEST_HEAP_INDEX, memory.data(), static_cast<u32>(memory.size()), 8, "Pool",
              Heap::DUMP_NO_CONTENT, true};
};

TEST_F(MemoryPoolTest, ChunkHoldsAsManyElementsAsFitIn8176Bytes) {
    struct Case {
        u32 esize;
        u32 perChunk;
    };
    // Each count is 8176 / esize rounded down, e.g. 8176 / 96 = 85.17, so 85, and 8176 / 120 =
    // 68.13, so 68.
    const Case cases[] = {{8, 1022}, {16, 511}, {32, 255}, {64, 127}, {96, 85}, {128, 63}, {120, 68}};
    for (const Case& c : cases) {
        MemoryPool pool(c.esize, &heap);
        EXPECT_EQ(pool.GetElementsPerChunk(), c.perChunk);
        std::vector<u8*> elements;
        for (u32 i = 0; i < c.perChunk; ++i) {
            elements.push_back(static_cast<u8*>(pool.Alloc()));
            std::memset(elements.back(), static_cast<int>(i), c.esize);
        }
        EXPECT_EQ(LiveBlocks(heap), 1u) << c.esize;
        // In address order within the chunk, 8-aligned in a pool of a plain heap.
        for (u32 i = 1; i < c.perChunk; ++i) {
            ASSERT_EQ(elements[i], elements[i - 1] + c.esize);
        }
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(elements[0]) % 8, 0u);
        // One element past a full chunk needs a second chunk, which is a second heap block.
        pool.Alloc();
        EXPECT_EQ(LiveBlocks(heap), 2u) << c.esize;
        // Clear returns every chunk to the heap, leaving no live blocks.
        pool.Clear();
        EXPECT_EQ(LiveBlocks(heap), 0u) << c.esize;
    }
}

TEST_F(MemoryPoolTest, LastFreedIsFirstReused) {
    MemoryPool pool(16, &heap);
    void* const a = pool.Alloc();
    void* const b = pool.Alloc();
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.Alloc(), a);
}

TEST_F(MemoryPoolTest, ElementsHoldAtLeastALink) {
    MemoryPool pool(4, &heap);
    // A 4-byte request is raised to 8 bytes, so 8176 / 8 = 1022 elements fit per chunk.
    EXPECT_EQ(pool.GetElementSize(), 8u);
    EXPECT_EQ(pool.GetElementsPerChunk(), 1022u);
}

TEST(MemoryPoolGeneralTest, PoolWithoutHeapUsesTheGeneralAllocator) {
    MemoryPool pool(120, static_cast<Heap*>(nullptr));
    std::vector<void*> elements;
    // 200 elements of 120 bytes, at 68 per chunk, span three chunks.
    for (int i = 0; i < 200; ++i) {
        elements.push_back(pool.Alloc());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(elements.back()) % 8, 0u);
        std::memset(elements.back(), 0xEE, 120);
    }
    for (void* p : elements) {
        pool.Free(p);
    }
}

TEST(MemoryPoolGeneralTest, PoolWhoseHeapIsFullHandsOutNothing) {
    std::vector<u8> memory(1024);
    Heap heap(POOL_TEST_HEAP_INDEX, memory.data(), static_cast<u32>(memory.size()), 8, "Full",
              Heap::DUMP_NO_CONTENT, true);
    // A 1024-byte heap cannot hold an 8176-byte chunk, so Alloc returns nullptr.
    MemoryPool pool(32, &heap);
    EXPECT_EQ(pool.Alloc(), nullptr);
}
