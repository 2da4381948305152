/*
 * Checks SmartHeap, a Heap that serves small requests from six pools of 8, 16, 32, 64, 96 and
 * 128-byte elements and everything else from its own blocks. Each block from Alloc carries a
 * 4-byte owner word just before it, read back by GetOwner: 0 for a heap block, 1 to 6 for a pool.
 * AllocWithKnownSize and AllocDirect add no owner word, and their blocks are freed with
 * FreeWithKnownSize, given the size again, or with FreeDirect. The pools' chunks are themselves
 * heap blocks, kept after their elements are freed.
 */
#include "Library/Memory/SmartHeap.h"
#include "Tests/Library/Memory/DumpCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr u32 SMART_TEST_HEAP_INDEX = 2;
constexpr u32 SMART_TEST_HEAP_BYTES = 1 << 20;

// Gives a pointer as an integer for the alignment checks.
std::uintptr_t SmartAddr(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

class SmartHeapTest : public testing::Test {
protected:
    SmartHeap heap{SMART_TEST_HEAP_INDEX, new u8[SMART_TEST_HEAP_BYTES], SMART_TEST_HEAP_BYTES, 8, "Smart",
                   Heap::DUMP_NO_CONTENT, true, true};

    // The first statistic, read as the number of live heap blocks; pool elements do not add to it.
    u32 LiveHeapBlocks() const {
        u32 count = 0;
        u32 totalFree = 0;
        u32 biggest = 0;
        heap.GetStatistics(count, totalFree, biggest);
        return count;
    }
};

TEST_F(SmartHeapTest, SmallRequestsComeFromThePoolThatHoldsThemAndTheOwnerWord) {
    struct Case {
        u32 size;
        u32 alignment;
        u32 owner;
    };
    // The pool chosen is the smallest whose element fits the size plus the 4-byte owner word: 5 +
    // 4 = 9 goes to 16 (owner 2), 29 + 4 = 33 goes to 64 (owner 4), and 125 + 4 = 129 fits none,
    // so it goes to the heap. Alignments of 16 or 32 also go to the heap, while 4 and 8 stay in
    // the pools.
    const Case cases[] = {
        {0, 0, 1},    {4, 0, 1},    {5, 0, 2},   {20, 0, 3},  {28, 0, 3},  {29, 0, 4},  {60, 8, 4},
        {92, 4, 5},   {124, 0, 6},  {125, 0, 0}, {20, 32, 0}, {20, 16, 0}, {1000, 0, 0},
    };
    for (const Case& c : cases) {
        void* const p = heap.Alloc(c.size, c.alignment, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(SmartHeap::GetOwner(p), c.owner) << c.size << "/" << c.alignment;
        // An alignment of 0 is expected to give 8-byte alignment.
        const u32 alignment = c.alignment == 0 ? 8 : c.alignment;
        EXPECT_EQ(SmartAddr(p) % alignment, 0u) << c.size << "/" << c.alignment;
        std::memset(p, 0x5A, c.size);
        heap.Free(p);
    }
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST_F(SmartHeapTest, AnOffsetThePoolsCannotMeetGoesToTheHeap) {
    // With an offset of 4, p + 4 must be 8-aligned, which 8-aligned pool pointers cannot give; at
    // alignment 4 the 32-byte pool still meets it.
    void* const p = heap.Alloc(20, 8, 4);
    EXPECT_EQ(SmartHeap::GetOwner(p), 0u);
    EXPECT_EQ((SmartAddr(p) + 4) % 8, 0u);
    void* const q = heap.Alloc(20, 4, 4);
    EXPECT_EQ(SmartHeap::GetOwner(q), 3u);
}

TEST_F(SmartHeapTest, FreedPoolElementIsTheNextOneHandedOut) {
    void* const p = heap.Alloc(12, 0, 0);
    heap.Alloc(12, 0, 0);
    heap.Free(p);
    EXPECT_EQ(heap.Alloc(12, 0, 0), p);

    // The known-size path reuses a freed element the same way.
    void* const k = heap.AllocWithKnownSize(16);
    heap.FreeWithKnownSize(k, 16);
    EXPECT_EQ(heap.AllocWithKnownSize(16), k);
}

TEST_F(SmartHeapTest, KnownSizeBlocksHaveNoOwnerWord) {
    // Sizes on both sides of the 8, 16 and 128-byte elements, and one far larger than any pool.
    for (u32 size : {1u, 8u, 9u, 16u, 100u, 128u, 129u, 5000u}) {
        u8* const p = static_cast<u8*>(heap.AllocWithKnownSize(size));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x11, size);
        heap.FreeWithKnownSize(p, size);
    }
    // Pool elements start 4 bytes before an 8-byte boundary, as every SmartHeap pool's do.
    EXPECT_EQ(SmartAddr(heap.AllocWithKnownSize(8)) % 8, 4u);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST_F(SmartHeapTest, PoolChunksAreHeapBlocksKeptUntilTheHeapGoes) {
    std::vector<void*> blocks;
    for (int i = 0; i < 2000; ++i) {
        // Each 4-byte request plus its owner word fills an 8-byte element, so 2000 of them need
        // two chunks.
        blocks.push_back(heap.Alloc(4, 0, 0));
    }
    // 1022 elements of 8 bytes per chunk.
    EXPECT_EQ(LiveHeapBlocks(), 2u);
    for (void* p : blocks) {
        heap.Free(p);
    }
    // Emptying the pool gives no chunk back.
    EXPECT_EQ(LiveHeapBlocks(), 2u);
}

TEST_F(SmartHeapTest, AllocFromEndNeverUsesAPool) {
    void* const low = heap.Alloc(200, 0, 0);
    // Placed above the earlier block and given owner 0, so it bypassed the pools.
    void* const p = heap.AllocFromEnd(20, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SmartHeap::GetOwner(p), 0u);
    EXPECT_GT(p, low);
    EXPECT_EQ(SmartAddr(p) % 8, 0u);
    heap.Free(p);
    heap.Free(low);
    EXPECT_EQ(LiveHeapBlocks(), 0u);
}

TEST_F(SmartHeapTest, DirectBlocksSkipPoolsAndOwnerWords) {
    // Even an 8-byte direct request makes its own heap block.
    void* const p = heap.AllocDirect(8);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(LiveHeapBlocks(), 1u);
    heap.FreeDirect(p);
    EXPECT_EQ(LiveHeapBlocks(), 0u);
}

TEST(SmartHeapPoolsTest, DisabledPoolsLeaveEverythingToTheHeap) {
    std::vector<u8> memory(1 << 16);
    // This constructor takes only the pools flag; Init supplies the memory afterwards.
    SmartHeap heap(SMART_TEST_HEAP_INDEX, "NoPools", false);
    heap.Init(memory.data(), static_cast<u32>(memory.size()), 8);
    void* const p = heap.Alloc(4, 0, 0);
    EXPECT_EQ(SmartHeap::GetOwner(p), 0u);
    void* const k = heap.AllocWithKnownSize(4);
    heap.FreeWithKnownSize(k, 4);
    heap.Free(p);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST(SmartHeapPoolsTest, PoolWithoutAChunkFallsBackToTheHeap) {
    // Too small for an 8 KiB chunk.
    std::vector<u8> memory(4096);
    SmartHeap heap(SMART_TEST_HEAP_INDEX, "Small", true);
    heap.Init(memory.data(), static_cast<u32>(memory.size()), 8);
    void* const p = heap.Alloc(20, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SmartHeap::GetOwner(p), 0u);
    // Known-size requests get no heap fallback here: with no chunk the result is nullptr.
    EXPECT_EQ(heap.AllocWithKnownSize(20), nullptr);
    heap.Free(p);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST(SmartHeapDumpTest, DumpsNameEveryLiveBlockAndStayInsideThem) {
    // Every byte the blocks do not cover reads Z: a dump running past a block shows them.
    constexpr u32 bytes = 1 << 16;
    for (Heap::DumpType type : {Heap::DUMP_HEX_DATA, Heap::DUMP_STRING_DATA}) {
        SCOPED_TRACE(type);
        // A row of 16 bytes, or the bytes themselves.
        const auto lineLength = [type](std::size_t blockBytes) {
            return type == Heap::DUMP_HEX_DATA ? 16 * 3 + 1 + blockBytes + 1 : blockBytes;
        };
        DumpCapture capture;
        {
            u8* const memory = new u8[bytes];
            std::memset(memory, 'Z', bytes);
            // Filled with Z before the heap is built over it.
            SmartHeap heap(SMART_TEST_HEAP_INDEX, memory, bytes, 8, "Dump", type, true, true);
            // A pool element of 8 bytes and a heap block of 16, each with its owner word:
            // neither leaves a byte of its own unwritten.
            std::memcpy(heap.Alloc(4, 0, 0), "pool", 4);
            // Alignment 32 sends this to the heap; 12 bytes plus the owner word make a 16-byte
            // block.
            std::memcpy(heap.Alloc(12, 32, 0), "heap-block-1", 12);
            heap.Dump();
            // The pools in order, each followed by its live elements, then the heap blocks.
            ASSERT_EQ(capture.Get().size(), 8u);
            const std::vector<std::string>& lines = capture.Get();
            EXPECT_EQ(lines[0], "8 B");
            EXPECT_NE(lines[1].find("pool"), std::string::npos);
            // For hex rows this is 48 + 1 + 8 + 1 = 58 characters.
            EXPECT_EQ(lines[1].size(), lineLength(8));
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 7),
                      (std::vector<std::string>{"16 B", "32 B", "64 B", "96 B", "128 B"}));
            EXPECT_NE(lines[7].find("heap-block-1"), std::string::npos);
            EXPECT_EQ(lines[7].size(), lineLength(16));
        }
        // Destroyed with a live heap block: dumps once more, the pools' chunks already gone.
        ASSERT_EQ(capture.Get().size(), 15u);
        EXPECT_EQ(capture.Get()[14], capture.Get()[7]);
        EXPECT_EQ(capture.Holding("pool").size(), 1u);
        EXPECT_TRUE(capture.Holding("ZZZZ").empty());
        // 5A is the hex form of Z, so neither dump shows any fill byte outside a block.
        EXPECT_TRUE(capture.Holding("5A 5A 5A 5A").empty());
    }
}
