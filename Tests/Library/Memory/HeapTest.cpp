#include "Library/Memory/Heap.h"
#include "Tests/Support/ResidentPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <sys/mman.h>

namespace {

// Heaps over a plain 32-aligned buffer of their own. Index 1 is H2's: the test heaps take
// their bucket tables from the host while the program heap holds that region.
constexpr u32 TEST_HEAP_INDEX = 1;

struct HeapStats {
    u32 count;
    u32 totalFree;
    u32 biggest;
};

HeapStats StatsOf(const Heap& heap) {
    HeapStats stats{};
    heap.GetStatistics(stats.count, stats.totalFree, stats.biggest);
    return stats;
}

std::uintptr_t Addr(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

struct HeapBuffer {
    explicit HeapBuffer(u32 bytes) : bytes(bytes), data(static_cast<u8*>(std::aligned_alloc(32, bytes))) {}
    ~HeapBuffer() { std::free(data); }
    HeapBuffer(const HeapBuffer&) = delete;
    HeapBuffer& operator=(const HeapBuffer&) = delete;
    u32 bytes;
    u8* data;
};

class HeapTest : public testing::Test {
protected:
    HeapBuffer buffer{1 << 20};
    Heap heap{TEST_HEAP_INDEX, buffer.data, buffer.bytes, 4, "Test", Heap::DUMP_NO_CONTENT, true};
};

TEST_F(HeapTest, FreshHeapIsOneFreeBlock) {
    const HeapStats stats = StatsOf(heap);
    EXPECT_EQ(stats.count, 0u);
    EXPECT_EQ(stats.totalFree, 1u << 20);
    EXPECT_EQ(stats.biggest, 1u << 20);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST_F(HeapTest, AlignedBlockTellsItsGapInTheByteBefore) {
    u8* const p = static_cast<u8*>(heap.Alloc(100, 32, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, buffer.data + 32);
    EXPECT_EQ(p[-1], 16);
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Free(p);
    EXPECT_EQ(StatsOf(heap).biggest, 1u << 20);
    EXPECT_EQ(StatsOf(heap).count, 0u);
}

TEST_F(HeapTest, AlignmentAndOffsetAreMetFromEitherEnd) {
    struct Case {
        u32 alignment;
        u32 offset;
    };
    const Case cases[] = {{0, 0}, {4, 0}, {8, 0}, {8, 4}, {16, 0}, {16, 8}, {32, 0}, {32, 4}, {32, 12}};
    for (const Case& c : cases) {
        const u32 alignment = c.alignment == 0 ? 4 : c.alignment;
        for (bool fromEnd : {false, true}) {
            // An odd length first, so the next block starts off any larger boundary.
            void* const filler = heap.Alloc(13, 4, 0);
            u8* const p = static_cast<u8*>(fromEnd ? heap.AllocFromEnd(50, c.alignment, c.offset)
                                                   : heap.Alloc(50, c.alignment, c.offset));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ((Addr(p) + c.offset) % alignment, 0u) << c.alignment << "/" << c.offset << " end " << fromEnd;
            std::memset(p, 0xAB, 50);
            EXPECT_TRUE(heap.CheckIntegrity());
            heap.Free(p);
            heap.Free(filler);
        }
    }
    EXPECT_EQ(StatsOf(heap).count, 0u);
    EXPECT_EQ(StatsOf(heap).biggest, 1u << 20);
}

TEST_F(HeapTest, BlockTooSmallToSplitIsHandedOutWhole) {
    HeapBuffer small(256);
    Heap tiny(TEST_HEAP_INDEX, small.data, small.bytes, 4, "Tiny", Heap::DUMP_NO_CONTENT, true);
    // 256 - 2 * 16 - 200 - 4 = 20 would leave room to split; 216 leaves 4, below the 8 needed.
    void* const p = tiny.Alloc(216, 0, 0);
    ASSERT_NE(p, nullptr);
    const HeapStats stats = StatsOf(tiny);
    EXPECT_EQ(stats.count, 1u);
    EXPECT_EQ(stats.totalFree, 0u);
    EXPECT_TRUE(tiny.CheckIntegrity());
}

TEST_F(HeapTest, AdjacentFreesCoalesceInAnyOrder) {
    const int orders[][3] = {{1, 0, 2}, {0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& order : orders) {
        void* blocks[3];
        for (void*& block : blocks) {
            block = heap.Alloc(64, 0, 0);
        }
        for (int index : order) {
            heap.Free(blocks[index]);
            EXPECT_TRUE(heap.CheckIntegrity());
        }
        const HeapStats stats = StatsOf(heap);
        EXPECT_EQ(stats.count, 0u);
        EXPECT_EQ(stats.biggest, 1u << 20);
    }
}

namespace {

// Free blocks of 300, 200 and 200 bytes (ascending addresses) between live separators.
std::vector<u8*> MakeHoles(Heap& heap) {
    std::vector<u8*> holes;
    for (u32 length : {300u, 200u, 200u}) {
        holes.push_back(static_cast<u8*>(heap.Alloc(length - 16, 0, 0)));
        heap.Alloc(8, 0, 0);
    }
    for (u8* hole : holes) {
        heap.Free(hole);
    }
    return holes;
}

}  // namespace

TEST_F(HeapTest, BestFitTakesTheLowestOfTheSmallestFits) {
    const std::vector<u8*> holes = MakeHoles(heap);
    EXPECT_EQ(heap.Alloc(100, 0, 0), holes[1]);
}

TEST_F(HeapTest, BestFitTakesAnExactFit) {
    const std::vector<u8*> holes = MakeHoles(heap);
    EXPECT_EQ(heap.Alloc(184, 0, 0), holes[1]);
    EXPECT_EQ(heap.Alloc(184, 0, 0), holes[2]);
}

TEST(HeapFirstFitTest, FirstFitTakesTheFirstThatFits) {
    HeapBuffer buffer(1 << 16);
    Heap heap(TEST_HEAP_INDEX, buffer.data, buffer.bytes, 4, "First", Heap::DUMP_NO_CONTENT, false);
    const std::vector<u8*> holes = MakeHoles(heap);
    EXPECT_EQ(heap.Alloc(100, 0, 0), holes[0]);
}

TEST_F(HeapTest, AllocFromEndTakesTheTopOfTheHighestFit) {
    const std::vector<u8*> holes = MakeHoles(heap);
    u8* const p = static_cast<u8*>(heap.AllocFromEnd(100, 0, 0));
    // The big remainder above the holes is the highest fit: the block ends at the top.
    EXPECT_EQ(p + 100, buffer.data + buffer.bytes);
    EXPECT_GT(p, holes[2]);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST_F(HeapTest, AllocFromEndTakingTheFirstFreeBlockWholeMovesTheListHead) {
    // Free list [200 bytes][40 bytes] with everything else live: only the first block holds
    // the request, too tightly to split, so it goes whole and the list starts at the second.
    void* const first = heap.Alloc(184, 0, 0);
    heap.Alloc(8, 0, 0);
    void* const second = heap.Alloc(24, 0, 0);
    heap.Alloc(8, 0, 0);
    ASSERT_NE(heap.Alloc(StatsOf(heap).biggest - 16, 0, 0), nullptr);
    heap.Free(first);
    heap.Free(second);
    EXPECT_EQ(heap.AllocFromEnd(184, 0, 0), first);
    EXPECT_TRUE(heap.CheckIntegrity());
    EXPECT_EQ(StatsOf(heap).totalFree, 40u);
    EXPECT_EQ(heap.Alloc(24, 0, 0), second);
}

TEST_F(HeapTest, RequestsThatCannotBeServedGiveNull) {
    struct Case {
        u32 length;
        u32 alignment;
        u32 offset;
    };
    const Case cases[] = {
        {(1u << 20), 0, 0},       // larger than the heap
        {0xFFFFFFFFu, 0, 0},      // beyond the 27-bit block length
        {16, 64, 0},              // alignment beyond what the gap byte can tell
        {16, 12, 0},              // not a power of two
        {16, 8, 2},               // offset off the 4-byte grid
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heap.Alloc(c.length, c.alignment, c.offset), nullptr) << c.length << "/" << c.alignment;
        EXPECT_EQ(heap.AllocFromEnd(c.length, c.alignment, c.offset), nullptr) << c.length << "/" << c.alignment;
    }
    EXPECT_EQ(StatsOf(heap).biggest, 1u << 20);
}

TEST_F(HeapTest, EmptyBlockAtTheVeryTopFreesToo) {
    u8* const p = static_cast<u8*>(heap.AllocFromEnd(0, 0, 0));
    EXPECT_EQ(p, buffer.data + buffer.bytes);
    heap.Free(p);
    EXPECT_EQ(StatsOf(heap).count, 0u);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST(HeapWithoutMemoryTest, AnswersNullAndIgnoresFrees) {
    Heap heap(TEST_HEAP_INDEX, "Empty");
    int local = 0;
    EXPECT_EQ(heap.Alloc(16, 0, 0), nullptr);
    EXPECT_EQ(heap.AllocFromEnd(16, 0, 0), nullptr);
    heap.Free(&local);
    heap.Free(nullptr);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST_F(HeapTest, SecondFreeAndStrayPointersAreIgnored) {
    u8* const p = static_cast<u8*>(heap.Alloc(64, 0, 0));
    heap.Alloc(64, 0, 0);
    heap.Free(p);
    heap.Free(p);
    heap.Free(p + 8);
    EXPECT_TRUE(heap.CheckIntegrity());
    EXPECT_EQ(StatsOf(heap).count, 1u);
}

TEST_F(HeapTest, InitAgainMakesOneFreeBlockOverTheNewArena) {
    HeapBuffer other(4096);
    Heap reused(TEST_HEAP_INDEX, "Reused");
    reused.Init(other.data + 2, 4000, 32);
    // The start moves to the next 4-byte boundary and the size follows.
    EXPECT_EQ(reused.GetBufferPtr(), other.data + 4);
    EXPECT_EQ(StatsOf(reused).biggest, 3996u);
    EXPECT_EQ(Addr(reused.Alloc(10, 0, 0)) % 32, 0u);
}

TEST_F(HeapTest, RandomTrafficKeepsTheListsWholeAndTheBlocksApart) {
    struct Live {
        u8* p;
        u32 length;
        u8 fill;
    };
    std::mt19937 random(1234);
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step) {
        if (live.empty() || random() % 100 < 55) {
            const u32 length = 1 + random() % (random() % 8 == 0 ? 4000 : 120);
            const u32 alignment = 1u << (random() % 6);
            const u32 offset = (random() % 3) * 4;
            void* const block =
                random() % 4 == 0 ? heap.AllocFromEnd(length, alignment, offset) : heap.Alloc(length, alignment, offset);
            if (block == nullptr) {
                continue;
            }
            ASSERT_EQ((Addr(block) + offset) % std::max(alignment, 1u), 0u);
            const u8 fill = static_cast<u8>(step);
            std::memset(block, fill, length);
            live.push_back({static_cast<u8*>(block), length, fill});
        } else {
            const size_t index = random() % live.size();
            const Live victim = live[index];
            live[index] = live.back();
            live.pop_back();
            ASSERT_TRUE(std::all_of(victim.p, victim.p + victim.length, [&](u8 b) { return b == victim.fill; }));
            heap.Free(victim.p);
        }
        if (step % 1000 == 0) {
            ASSERT_TRUE(heap.CheckIntegrity()) << "step " << step;
        }
    }
    for (const Live& block : live) {
        ASSERT_TRUE(std::all_of(block.p, block.p + block.length, [&](u8 b) { return b == block.fill; }));
        heap.Free(block.p);
    }
    EXPECT_TRUE(heap.CheckIntegrity());
    EXPECT_EQ(StatsOf(heap).biggest, 1u << 20);
}

TEST(HeapLookupTest, MainHeapIndexWorksBesideTheProgramHeap) {
    // Index 0 is H1's, in use by the test program itself: this heap must not disturb it.
    HeapBuffer buffer(1 << 16);
    {
        Heap heap(0, buffer.data, buffer.bytes, 4, "Main", Heap::DUMP_NO_CONTENT, true);
        std::vector<void*> blocks;
        for (int i = 0; i < 100; ++i) {
            blocks.push_back(heap.Alloc(100, 0, 0));
        }
        for (size_t i = 0; i < blocks.size(); i += 2) {
            heap.Free(blocks[i]);
        }
        EXPECT_TRUE(heap.CheckIntegrity());
    }
    auto probe = std::make_unique<std::vector<int>>(1000, 7);
    EXPECT_EQ(probe->at(999), 7);
}

namespace {

// A heap over private anonymous pages, as the program heaps are over the arenas.
class HeapPagesTest : public testing::Test {
protected:
    static constexpr u32 BYTES = 4u << 20;
    static constexpr u32 BLOCK = 1u << 20;

    void SetUp() override {
        void* const mapped = mmap(nullptr, BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        pages = static_cast<u8*>(mapped);
        heap = std::make_unique<Heap>(TEST_HEAP_INDEX, pages, BYTES, 32, "Pages", Heap::DUMP_NO_CONTENT, true);
    }
    void TearDown() override {
        heap.reset();
        munmap(pages, BYTES);
    }

    u8* pages = nullptr;
    std::unique_ptr<Heap> heap;
};

}  // namespace

// Two blocks freed around one in use: their pages go back to the system, those of the block in
// use and its bytes stay, and the heap serves the freed room again as before.
TEST_F(HeapPagesTest, FreeBlocksGiveTheirPagesBackAndTheBlocksInUseKeepTheirs) {
    u8* const below = static_cast<u8*>(heap->Alloc(BLOCK, 0, 0));
    u8* const kept = static_cast<u8*>(heap->Alloc(BLOCK, 0, 0));
    u8* const above = static_cast<u8*>(heap->Alloc(BLOCK, 0, 0));
    ASSERT_TRUE(below != nullptr && kept != nullptr && above != nullptr);
    for (u8* block : {below, kept, above}) {
        std::memset(block, 0x5A, BLOCK);
    }
    heap->Free(below);
    heap->Free(above);
    const std::size_t blockPages = ResidentPages::Whole(below, BLOCK);
    ASSERT_EQ(ResidentPages::Resident(below, BLOCK), blockPages);

    const u32 returned = heap->ReturnFreePages();

    // Every whole page of the free blocks past their headers, the untouched top of the heap's
    // pages too.
    EXPECT_GE(returned, 2 * BLOCK - 2 * ResidentPages::PageSize());
    EXPECT_EQ(ResidentPages::Resident(below, BLOCK), 0u);
    EXPECT_EQ(ResidentPages::Resident(above, BLOCK), 0u);
    EXPECT_EQ(ResidentPages::Resident(kept, BLOCK), ResidentPages::Whole(kept, BLOCK));
    EXPECT_TRUE(std::all_of(kept, kept + BLOCK, [](u8 b) { return b == 0x5A; }));
    EXPECT_TRUE(heap->CheckIntegrity());
    EXPECT_EQ(heap->Alloc(BLOCK, 0, 0), below);
    EXPECT_EQ(heap->Alloc(BLOCK, 0, 0), above);
    EXPECT_TRUE(heap->CheckIntegrity());
}

// Free blocks within one page hold no whole page: nothing goes, and the heap stays whole.
TEST_F(HeapPagesTest, FreeBlocksSmallerThanAPageGiveNothingBack) {
    std::vector<u8*> blocks;
    while (u8* const block = static_cast<u8*>(heap->Alloc(1024, 0, 0))) {
        std::memset(block, 0x33, 1024);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        heap->Free(blocks[i]);
    }
    EXPECT_EQ(heap->ReturnFreePages(), 0u);
    for (std::size_t i = 1; i < blocks.size(); i += 2) {
        ASSERT_TRUE(std::all_of(blocks[i], blocks[i] + 1024, [](u8 b) { return b == 0x33; }));
    }
    EXPECT_TRUE(heap->CheckIntegrity());
}
