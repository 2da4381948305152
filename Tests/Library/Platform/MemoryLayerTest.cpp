/*
 * Tests the allocation layer that routes new, delete and MemoryAlloc to the program's heaps.
 * Per-thread stacks of hint, alignment, alignment offset, direction, group and type choose how
 * each block is taken, and every stack has a default when empty and keeps push and pop matched
 * past its stored depth. Threads that are not registered, and code inside a HostAllocScope,
 * allocate from the host instead, while a free returns a block to whichever heap holds it. Death
 * tests check that an allocation a heap cannot serve stops the program with a message naming the
 * hint's heap.
 */
#include "Library/Platform/MemoryLayer.h"

#include "Console/os/HostAllocScope.h"
#include "Console/os/OSArena.h"
#include "Console/os/OSFatal.h"
#include "Library/Memory/Heap.h"
#include "Library/Memory/SmartHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The test program's main thread registered first (Tests/TestMain.cpp), so its allocations
// come from the program heaps, H1 unless something else is pushed.

namespace {

// Pointer as an integer, for alignment remainders and distances between blocks.
std::uintptr_t LayerAddr(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

bool InHeap(Heap* heap, const void* p) {
    return heap->Contains(p);
}

// The tests use the first statistic as the heap's count of allocated blocks; the free totals are
// read and dropped.
u32 LiveBlocks(Heap* heap) {
    u32 count = 0;
    u32 totalFree = 0;
    u32 biggest = 0;
    heap->GetStatistics(count, totalFree, biggest);
    return count;
}

// Runs the work on a thread of its own and waits for it.
template <typename Work>
void OnNewThread(Work work) {
    std::thread thread(work);
    // Joining makes the thread's writes visible to the caller once OnNewThread returns.
    thread.join();
}

}  // namespace

TEST(MemoryLayerTest, EmptyNewGivesDistinctHeapBlocks) {
    // An empty new must still give a distinct pointer, and here both come from H1.
    auto* const a = new char[0];
    auto* const b = new char[0];
    EXPECT_NE(a, b);
    EXPECT_TRUE(InHeap(GetHeap1(), a));
    EXPECT_TRUE(InHeap(GetHeap1(), b));
    delete[] a;
    delete[] b;
}

TEST(MemoryLayerTest, DefaultBlocksAre8Aligned) {
    // Sizes from tiny to large, so small and large blocks are both checked for 8-byte alignment.
    for (size_t size : {1u, 3u, 8u, 12u, 60u, 124u, 125u, 1000u, 100000u}) {
        std::unique_ptr<char[]> block(new char[size]);
        EXPECT_EQ(LayerAddr(block.get()) % 8, 0u) << size;
        EXPECT_TRUE(InHeap(GetHeap1(), block.get())) << size;
    }
}

TEST(MemoryLayerTest, Alignment32TakesAHeapBlockNeverAPoolElement) {
    // The alignment applies to both allocations until it is popped.
    PushHeapAlignment(HEAPALIGNMENT_32);
    char* const p = new char[33];
    char* const q = new char[1];
    PopHeapAlignment();
    EXPECT_EQ(LayerAddr(p) % 32, 0u);
    EXPECT_EQ(LayerAddr(q) % 32, 0u);
    // An owner of 0 shows that neither block was taken from a pool, even the one-byte request.
    EXPECT_EQ(SmartHeap::GetOwner(p), 0u);
    EXPECT_EQ(SmartHeap::GetOwner(q), 0u);
    // Writing all 33 bytes shows the whole requested size belongs to the block.
    std::memset(p, 1, 33);
    delete[] p;
    delete[] q;
}

TEST(MemoryLayerTest, EmptyRequestsGetABlockOfOneAlignmentUnitEach) {
    struct Block {
        std::uintptr_t address;
        u32 unit;
    };
    // Reserved first, so that the heaps' counts below are the test's blocks alone.
    std::vector<Block> blocks;
    // Two heaps, two alignments, two directions and 64 blocks each: 512 entries. Reserving now
    // keeps the vectors' storage out of the block counts taken below.
    blocks.reserve(2 * 2 * 2 * 64);
    std::vector<Block> sorted;
    sorted.reserve(blocks.capacity());
    Heap* const heaps[] = {GetHeap1(), GetHeap2()};
    // The counts before the test, to compare with after all its blocks are freed.
    const u32 liveBefore[] = {LiveBlocks(heaps[0]), LiveBlocks(heaps[1])};
    for (HeapHint hint : {HEAPHINT_MEM1, HEAPHINT_MEM2}) {
        Heap* const heap = hint == HEAPHINT_MEM1 ? heaps[0] : heaps[1];
        for (HeapAlignment alignment : {HEAPALIGNMENT_DEFAULT, HEAPALIGNMENT_32}) {
            // The unit is the least each empty block must own and be aligned to.
            const u32 unit = alignment == HEAPALIGNMENT_32 ? 32u : 4u;
            for (HeapAllocDirection direction : {HEAPALLOC_DIRECTION_LEFT, HEAPALLOC_DIRECTION_RIGHT}) {
                PushHint(hint, false);
                PushHeapAlignment(alignment);
                PushHeapAllocDirection(direction);
                for (int i = 0; i < 64; ++i) {
                    // An empty request still returns a block of at least one unit.
                    void* const p = MemoryAlloc(0);
                    ASSERT_NE(p, nullptr);
                    EXPECT_TRUE(InHeap(heap, p)) << hint;
                    EXPECT_EQ(LayerAddr(p) % unit, 0u);
                    // The whole unit is the caller's.
                    std::memset(p, 0xA5, unit);
                    blocks.push_back({LayerAddr(p), unit});
                }
                PopHeapAllocDirection();
                PopHeapAlignment();
                // Pops run in reverse order of the pushes, one per stack.
                PopHint();
            }
        }
    }
    sorted = blocks;
    std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.address < b.address; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // Sorted by address, each block must end before the next begins, so the gap is at least
        // the lower block's unit.
        EXPECT_GE(sorted[i].address - sorted[i - 1].address, sorted[i - 1].unit) << "blocks overlap";
    }
    for (const Block& block : blocks) {
        MemoryFree(reinterpret_cast<void*>(block.address));
    }
    // Freeing all 512 blocks must bring both heaps back to their counts and leave them whole.
    for (int h = 0; h < 2; ++h) {
        EXPECT_EQ(LiveBlocks(heaps[h]), liveBefore[h]);
        EXPECT_TRUE(heaps[h]->CheckIntegrity());
    }
}

TEST(MemoryLayerTest, Alignment32WithOffset4PutsTheBoundary4BytesIn) {
    PushHeapAlignment(HEAPALIGNMENT_32);
    PushHeapAlignmentOffset(HEAPALIGNMENT_OFFSET_4);
    for (HeapHint hint : {HEAPHINT_MEM1, HEAPHINT_MEM2}) {
        PushHint(hint, false);
        void* const p = MemoryAlloc(40);
        PopHint();
        // With the offset, address + 4 falls on the 32-byte boundary, in both heaps.
        EXPECT_EQ((LayerAddr(p) + 4) % 32, 0u) << hint;
        MemoryFree(p);
    }
    PopHeapAlignmentOffset();
    PopHeapAlignment();
}

// Each hint must send the allocation to its heap; HEAPHINT_SYSTEM also lands in H1.
TEST(MemoryLayerTest, HintChoosesTheHeap) {
    struct Case {
        HeapHint hint;
        Heap* (*heap)();
    };
    const Case cases[] = {
        {HEAPHINT_MEM1, GetHeap1},
        {HEAPHINT_MEM2, GetHeap2},
        {HEAPHINT_SYSTEM, GetHeap1},
        {HEAPHINT_MEM1_TEMP, GetHeap1},  // no temporary heap is set
    };
    for (const Case& c : cases) {
        PushHint(c.hint, false);
        auto* const block = new std::vector<int>(10);
        PopHint();
        // Only the vector object itself is checked; its storage is allocated the same way.
        EXPECT_TRUE(InHeap(c.heap(), block)) << c.hint;
        delete block;
    }
}

TEST(MemoryLayerTest, ForcedHintPinsTheHeapUntilPopped) {
    const HeapHint before = GetCurrentHint();
    // A forced hint holds until it is popped: the non-forced push after it does not change the
    // current hint.
    PushHint(HEAPHINT_MEM1, true);
    PushHint(HEAPHINT_MEM2, false);
    EXPECT_EQ(GetCurrentHint(), HEAPHINT_MEM1);
    auto* const block = new int(5);
    EXPECT_TRUE(InHeap(GetHeap1(), block));
    PopHint();
    PopHint();
    // Two pops undo both pushes, the ignored one included.
    EXPECT_EQ(GetCurrentHint(), before);
    PushHint(HEAPHINT_MEM2, false);
    // With the forced hint gone, a plain push takes effect again.
    EXPECT_EQ(GetCurrentHint(), HEAPHINT_MEM2);
    PopHint();
    delete block;
}

TEST(MemoryLayerTest, RightDirectionTakesTheTopOfTheHeap) {
    PushHint(HEAPHINT_MEM2, false);
    void* const left = MemoryAlloc(1000);
    PushHeapAllocDirection(HEAPALLOC_DIRECTION_RIGHT);
    // Allocated from the top, so it lies above the block taken from the left.
    void* const right = MemoryAlloc(1000);
    PopHeapAllocDirection();
    PopHint();
    Heap* const h2 = GetHeap2();
    EXPECT_TRUE(InHeap(h2, right));
    EXPECT_GT(right, left);
    // The highest free block is the top of the heap.
    EXPECT_LE(LayerAddr(h2->GetBufferPtr()) + h2->GetSize() - (LayerAddr(right) + 1000), 32u);
    MemoryFree(right);
    MemoryFree(left);
}

TEST(MemoryLayerTest, DeleteReturnsABlockToItsOwnHeapWhateverTheHint) {
    PushHint(HEAPHINT_MEM2, false);
    // Both the vector and its data come from H2, two blocks.
    auto* const block = new std::vector<char>(100);
    PopHint();
    ASSERT_TRUE(InHeap(GetHeap2(), block));
    ASSERT_TRUE(InHeap(GetHeap2(), block->data()));
    const u32 before = LiveBlocks(GetHeap2());
    PushHint(HEAPHINT_MEM1, false);
    // Freed while the hint names MEM1, yet both blocks leave H2, so the count drops by two.
    delete block;
    PopHint();
    EXPECT_EQ(LiveBlocks(GetHeap2()), before - 2);
}

TEST(MemoryLayerTest, FreeOfAddressesOutsideTheHeapsIsIgnored) {
    int local = 0;
    // A stack address and null are outside every heap, so MemoryFree must leave H1 as it was.
    MemoryFree(&local);
    MemoryFree(nullptr);
    EXPECT_TRUE(GetHeap1()->CheckIntegrity());
}

TEST(MemoryLayerTest, ArenasBelongToTheHeaps) {
    // Makes sure the heaps exist before the arenas are read.
    GetHeap1();
    // Lo equal to Hi means the whole arena was handed to the heaps.
    EXPECT_EQ(OSGetMEM1ArenaLo(), OSGetMEM1ArenaHi());
    EXPECT_EQ(OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi());
    // Each heap is its arena's default size less 0x80000.
    EXPECT_EQ(GetHeap1()->GetSize(), OS_DEFAULT_MEM1_ARENA_SIZE - 0x80000);
    EXPECT_EQ(GetHeap2()->GetSize(), OS_DEFAULT_MEM2_ARENA_SIZE - 0x80000);
}

TEST(MemoryLayerTest, StatisticsFollowTheHint) {
    struct Case {
        HeapHint hint;
        Heap* heap;
    };
    // HEAPHINT_SYSTEM has no heap of its own, and all three statistics must read zero for it.
    const Case cases[] = {{HEAPHINT_MEM1, GetHeap1()}, {HEAPHINT_MEM2, GetHeap2()}, {HEAPHINT_SYSTEM, nullptr}};
    for (const Case& c : cases) {
        // Preset to 1 so that a zero result shows GetMemoryStatistics wrote it.
        u32 count = 1;
        u32 totalFree = 1;
        u32 biggest = 1;
        GetMemoryStatistics(c.hint, count, totalFree, biggest);
        u32 expected[3] = {0, 0, 0};
        if (c.heap != nullptr) {
            c.heap->GetStatistics(expected[0], expected[1], expected[2]);
        }
        EXPECT_EQ(count, expected[0]) << c.hint;
        EXPECT_EQ(totalFree, expected[1]) << c.hint;
        EXPECT_EQ(biggest, expected[2]) << c.hint;
    }
}

TEST(MemoryLayerTest, TemporaryHeapServesTempHintsWhileSet) {
    u32 before[3];
    GetHeap1()->GetStatistics(before[0], before[1], before[2]);
    // With no temporary heap set, a size of 0 changes nothing in H1.
    SetTempMemSize(0);
    u32 after[3];
    GetHeap1()->GetStatistics(after[0], after[1], after[2]);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(GetHeapTemp()->GetBufferPtr(), nullptr);

    // 64 KiB taken from H1 become the temporary heap.
    SetTempMemSize(64 * 1024);
    Heap* const temp = GetHeapTemp();
    ASSERT_NE(temp->GetBufferPtr(), nullptr);
    EXPECT_TRUE(InHeap(GetHeap1(), temp->GetBufferPtr()));
    PushHint(HEAPHINT_MEM1_TEMP, false);
    void* const p = MemoryAlloc(100);
    // Whatever the direction, the temporary heap allocates from its low end.
    PushHeapAllocDirection(HEAPALLOC_DIRECTION_RIGHT);
    void* const q = MemoryAlloc(100);
    PopHeapAllocDirection();
    PopHint();
    EXPECT_TRUE(InHeap(temp, p));
    EXPECT_TRUE(InHeap(temp, q));
    // q lies above p although it was asked from the right, because the temporary heap allocates
    // from its low end.
    EXPECT_GT(q, p);
    EXPECT_EQ(LayerAddr(p) % 8, 0u);

    // Refused while blocks live.
    MemoryFree(q);
    // q is freed but p still lives, so the heap is not released.
    SetTempMemSize(0);
    EXPECT_EQ(GetHeapTemp()->GetBufferPtr(), temp->GetBufferPtr());
    MemoryFree(p);
    // With no block left, the heap is released and H1's count returns to what it was.
    SetTempMemSize(0);
    EXPECT_EQ(GetHeapTemp()->GetBufferPtr(), nullptr);
    GetHeap1()->GetStatistics(after[0], after[1], after[2]);
    EXPECT_EQ(after[0], before[0]);
}

TEST(MemoryLayerTest, TemporaryHeapTooLargeForH1IsNotSetUp) {
    // A size larger than H1 can give is refused, and the reset to 0 afterwards leaves no temporary
    // heap.
    SetTempMemSize(0x7000000);
    EXPECT_EQ(GetHeapTemp()->GetBufferPtr(), nullptr);
    SetTempMemSize(0);
}

TEST(MemoryLayerTest, AlignedTypesTakeTheHeapsUpTo32) {
    struct alignas(16) Align16 {
        char data[24];
    };
    struct alignas(32) Align32 {
        char data[40];
    };
    struct alignas(64) Align64 {
        char data[8];
    };
    // Types aligned to 16 and 32 come from H1 on 32-byte boundaries, and the one aligned to 64 is
    // served outside the heaps.
    auto* const a16 = new Align16;
    auto* const a32 = new Align32[3];
    auto* const a64 = new Align64;
    EXPECT_EQ(LayerAddr(a16) % 32, 0u);
    EXPECT_EQ(LayerAddr(a32) % 32, 0u);
    EXPECT_EQ(LayerAddr(a64) % 64, 0u);
    EXPECT_TRUE(InHeap(GetHeap1(), a16));
    EXPECT_TRUE(InHeap(GetHeap1(), a32));
    EXPECT_FALSE(InHeap(GetHeap1(), a64));
    delete a16;
    delete[] a32;
    delete a64;
}

TEST(MemoryLayerTest, HostScopeSendsAllocationsToTheHost) {
    char* inside = nullptr;
    {
        // Nested scopes: allocation goes to the host while any scope is open.
        HostAllocScope outer;
        HostAllocScope nested;
        inside = new char[16];
    }
    EXPECT_FALSE(InHeap(GetHeap1(), inside));
    // Once the scopes close, allocation returns to H1.
    char* const after = new char[16];
    EXPECT_TRUE(InHeap(GetHeap1(), after));
    // The host block is freed outside any scope.
    delete[] inside;
    const u32 before = LiveBlocks(GetHeap1());
    char* const large = new char[1000];
    {
        HostAllocScope scope;
        // Deleted inside a scope, a block from H1 still goes back to H1, so the count returns to
        // what it was.
        delete[] large;
    }
    EXPECT_EQ(LiveBlocks(GetHeap1()), before);
    delete[] after;
}

TEST(MemoryLayerTest, UnregisteredThreadsUseTheHost) {
    char* block = nullptr;
    bool wasMain = true;
    // A new thread that never registers is not the main thread and allocates from the host.
    OnNewThread([&] {
        wasMain = IsMainThread();
        block = new char[32];
    });
    EXPECT_FALSE(wasMain);
    EXPECT_TRUE(IsMainThread());
    EXPECT_FALSE(InHeap(GetHeap1(), block));
    EXPECT_FALSE(InHeap(GetHeap2(), block));
    delete[] block;
}

TEST(MemoryLayerTest, RegisteredThreadAllocatesAsUnderMem1UntilItUnregisters) {
    std::unique_ptr<int> fromHeap;
    char* afterUnregister = nullptr;
    HeapHint hint = HEAPHINT_SYSTEM;
    OnNewThread([&] {
        // The call registers the thread, after which it allocates as under MEM1.
        GetCurrentThreadIndex();
        hint = GetCurrentHint();
        fromHeap.reset(new int(3));
        // After this, the thread allocates from the host again.
        UnregisterCurrentThread();
        afterUnregister = new char[8];
    });
    // A registered thread with an empty stack reads MEM1.
    EXPECT_EQ(hint, HEAPHINT_MEM1);
    // fromHeap is freed by the unique_ptr on the main thread, from H1.
    EXPECT_TRUE(InHeap(GetHeap1(), fromHeap.get()));
    EXPECT_FALSE(InHeap(GetHeap1(), afterUnregister));
    delete[] afterUnregister;
}

TEST(MemoryLayerTest, HeapBlocksMayBeFreedOnAnyThread) {
    auto* const block = new std::vector<int>(50);
    const u32 before = LiveBlocks(GetHeap1());
    // A thread that never registered frees an H1 block, and H1's count drops.
    OnNewThread([block] { delete block; });
    EXPECT_LT(LiveBlocks(GetHeap1()), before);
}

TEST(MemoryLayerTest, ThreadsAllocatingAtOnceKeepTheHeapsWhole) {
    constexpr int threads = 4;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            // Even threads use MEM1 and odd ones MEM2, so both heaps are hit at once.
            PushHint(t % 2 == 0 ? HEAPHINT_MEM1 : HEAPHINT_MEM2, false);
            std::vector<std::unique_ptr<char[]>> live(64);
            u32 seed = 12345u + static_cast<u32>(t);
            for (int step = 0; step < 20000; ++step) {
                // A linear congruential step, seeded per thread, so each thread repeats the same
                // mix.
                seed = seed * 1103515245u + 12345u;
                // One draw in 16, when seed % 16 is 0, asks up to 5000 bytes; the others ask 1 to
                // 120.
                const u32 size = 1 + (seed >> 8) % (seed % 16 == 0 ? 5000 : 120);
                // Replacing a slot frees its old block, so allocations and frees interleave across
                // threads.
                live[(seed >> 20) % live.size()].reset(new char[size]);
            }
            // Frees the remaining blocks before the thread pops its hint and unregisters.
            live.clear();
            PopHint();
            UnregisterCurrentThread();
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // After all threads join, both heaps must be whole.
    EXPECT_TRUE(GetHeap1()->CheckIntegrity());
    EXPECT_TRUE(GetHeap2()->CheckIntegrity());
}

TEST(MemoryLayerTest, SeventeenthThreadSharesIndexZero) {
    // The main thread holds one slot; the other fifteen go to the first fifteen threads.
    constexpr int threads = 16;
    std::mutex lock;
    std::condition_variable allRegistered;
    int registered = 0;
    std::vector<u32> indices(threads);
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) {
        // Each thread registers while holding the lock, then waits until all sixteen are
        // registered, so every slot is taken at the same time.
        pool.emplace_back([&, i] {
            std::unique_lock<std::mutex> guard(lock);
            indices[i] = GetCurrentThreadIndex();
            ++registered;
            allRegistered.notify_all();
            // The wait releases the lock while it sleeps, so the other threads can register.
            allRegistered.wait(guard, [&] { return registered == threads; });
            guard.unlock();
            // Unregistering only after all have registered keeps any slot from being freed and
            // reused early.
            UnregisterCurrentThread();
        });
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    std::vector<int> uses(16, 0);
    for (u32 index : indices) {
        // Every index must be one of the sixteen slots.
        ASSERT_LT(index, 16u);
        ++uses[index];
    }
    // Sixteen threads on fifteen free slots: one of them shares index 0 with the main thread, and
    // every other slot is used once.
    EXPECT_EQ(uses[0], 1);
    for (u32 i = 1; i < 16; ++i) {
        EXPECT_EQ(uses[i], 1) << i;
    }
    u32 later = 0;
    OnNewThread([&] {
        later = GetCurrentThreadIndex();
        UnregisterCurrentThread();
    });
    // With all of them unregistered, a new thread gets a free slot, not index 0.
    EXPECT_NE(later, 0u);
}

TEST(MemoryLayerTest, StacksReadTheirDefaultsWhenEmpty) {
    // Set to values other than the defaults, so that a default read on the new thread shows it was
    // written.
    HeapHint hint = HEAPHINT_SYSTEM;
    HeapAlignment alignment = HEAPALIGNMENT_32;
    HeapAlignmentOffset offset = HEAPALIGNMENT_OFFSET_4;
    HeapAllocDirection direction = HEAPALLOC_DIRECTION_RIGHT;
    AllocGroup group = ALLOCGROUP_HUD;
    AllocType type = ALLOCTYPE_TEMP1;
    // A fresh thread's stacks are empty, so each getter returns its default.
    OnNewThread([&] {
        hint = GetCurrentHint();
        alignment = GetCurrentHeapAlignment();
        offset = GetCurrentHeapAlignmentOffset();
        direction = GetCurrentHeapAllocDirection();
        group = GetCurrentAllocGroup();
        type = GetCurrentAllocType();
    });
    EXPECT_EQ(hint, HEAPHINT_MEM1);
    EXPECT_EQ(alignment, HEAPALIGNMENT_DEFAULT);
    EXPECT_EQ(offset, HEAPALIGNMENT_OFFSET_DEFAULT);
    EXPECT_EQ(direction, HEAPALLOC_DIRECTION_LEFT);
    EXPECT_EQ(group, ALLOCGROUP_DEFAULT);
    EXPECT_EQ(type, ALLOCTYPE_DEFAULT);
}

TEST(MemoryLayerTest, StacksPastTheirDepthStayMatched) {
    // Twenty pushes on a stack that stores sixteen: groups 0 to 15 are kept and the last four are
    // only counted.
    for (int i = 0; i < 20; ++i) {
        BeginAllocGroup(static_cast<AllocGroup>(i));
    }
    // The top is the last stored entry, 15, not the last pushed.
    EXPECT_EQ(GetCurrentAllocGroup(), static_cast<AllocGroup>(15));
    for (int i = 0; i < 5; ++i) {
        EndAllocGroup();
    }
    // Five pops take away the four counted pushes and one stored, leaving 14 on top.
    EXPECT_EQ(GetCurrentAllocGroup(), static_cast<AllocGroup>(14));
    for (int i = 0; i < 15; ++i) {
        EndAllocGroup();
    }
    EXPECT_EQ(GetCurrentAllocGroup(), ALLOCGROUP_DEFAULT);
    // A pop with the stack empty keeps the default and must not disturb the other stacks.
    EndAllocGroup();
    BeginAllocType(ALLOCTYPE_GEOMETRY);
    EXPECT_EQ(GetCurrentAllocType(), ALLOCTYPE_GEOMETRY);
    EndAllocType();
    // The group stack is still at its default after the extra pop and the type push and pop.
    EXPECT_EQ(GetCurrentAllocGroup(), ALLOCGROUP_DEFAULT);
}

TEST(MemoryLayerTest, AllocationsFollowTheHintStackPastItsDepth) {
    // Whatever the stack already holds, sixteen pushes fill it: the last stored entry is MEM2,
    // and the pushes beyond it, only counted, leave that entry on top.
    for (int i = 0; i < 16; ++i) {
        PushHint(HEAPHINT_MEM2, false);
    }
    for (int i = 0; i < 4; ++i) {
        PushHint(HEAPHINT_MEM1, false);
    }
    // Still MEM2 under the four counted MEM1 pushes.
    void* const deep = MemoryAlloc(64);
    for (int i = 0; i < 4; ++i) {
        PopHint();
    }
    // After the counted pushes are popped, the stored MEM2 is on top again.
    void* const stored = MemoryAlloc(64);
    for (int i = 0; i < 16; ++i) {
        PopHint();
    }
    // Empty again, the stack reads MEM1.
    void* const after = MemoryAlloc(64);
    EXPECT_TRUE(InHeap(GetHeap2(), deep));
    EXPECT_TRUE(InHeap(GetHeap2(), stored));
    EXPECT_TRUE(InHeap(GetHeap1(), after));
    for (void* const p : {deep, stored, after}) {
        MemoryFree(p);
    }
}

TEST(MemoryLayerTest, MemSetAndMemCopyMatchTheStandardOnes) {
    // Sizes around 32 and 64 bytes and larger, from unaligned addresses, compared with std::memset
    // and a copy.
    for (i32 n : {0, 1, 7, 31, 63, 64, 65, 100, 1000}) {
        std::vector<u8> expected(1100, 0xCC);
        std::vector<u8> actual(1100, 0xCC);
        std::memset(expected.data() + 3, 0x1A, static_cast<size_t>(n));
        // Only the low byte of the value, 0x1A, is written.
        MemSet(actual.data() + 3, 0x31A, n);
        EXPECT_EQ(actual, expected) << n;
        std::vector<u8> copy(1100, 0);
        MemCopy(copy.data() + 1, actual.data() + 3, n);
        EXPECT_TRUE(std::equal(copy.begin() + 1, copy.begin() + 1 + n, expected.begin() + 3)) << n;
    }
    u8 untouched = 9;
    // A negative count writes nothing.
    WiiMemSet(&untouched, 0, -4);
    EXPECT_EQ(untouched, 9);
}

TEST(MemoryLayerDeathTest, OutOfMemoryStopsWithTheHintsMessage) {
    struct Case {
        HeapHint hint;
        u32 size;
        const char* message;
    };
    // 100 MiB is more than any heap holds; the hints without a heap of their own report the
    // generic message.
    const Case cases[] = {
        {HEAPHINT_MEM1, 100u << 20, "MEM1 overflow"},
        {HEAPHINT_MEM2, 100u << 20, "MEM2 overflow"},
        {HEAPHINT_SYSTEM, 100u << 20, "MEM overflow"},
        {HEAPHINT_MEM1_TEMP, 100u << 20, "MEM overflow"},
        // Beyond the 27-bit block length, whatever the heap's size.
        {HEAPHINT_MEM1, 0x80000000u, "MEM1 overflow"},
    };
    for (const Case& c : cases) {
        // Each case runs in a child process that must exit with OS_EXIT_FATAL and print the hint's
        // message.
        EXPECT_EXIT(
            {
                PushHint(c.hint, false);
                MemoryAlloc(c.size);
            },
            testing::ExitedWithCode(OS_EXIT_FATAL), c.message);
    }
}

TEST(MemoryLayerDeathTest, OversizedNewIsOutOfMemory) {
    // Under MEM2, a new of 8 GiB must end the same way as MemoryAlloc out of memory.
    EXPECT_EXIT(
        {
            PushHint(HEAPHINT_MEM2, false);
            volatile size_t size = 1ull << 33;
            char* const p = new char[size];
            p[0] = 1;
        },
        testing::ExitedWithCode(OS_EXIT_FATAL), "MEM2 overflow");
}
