#include "Library/Memory/Heap.h"
#include "Library/Memory/MemoryPool.h"
#include "Library/Memory/SmartHeap.h"
#include "Library/Platform/MemoryLayer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

// The program heaps against the host's malloc in the same binary, in two patterns:
// - burst: a run of blocks made and then freed newest first, as a frame's temporary lists;
// - churn: a live set where a random block is freed and a new one made, as objects come and
//   go while a level plays.
// Small blocks are 8 to 128 bytes; mixed sizes are mostly small with some up to 64 KiB.
// "New" allocates through the global operators new and delete (the path of every new of the
// game: the routing, the global lock, H1's pools, H1); "Heaps" calls MemoryAlloc and MemoryFree
// under a pushed hint (H1 or H2); "SmartHeap" calls a SmartHeap directly (its own lock and pools only);
// "Heap" calls a plain Heap directly, a quarter of the requests from its top end and with the
// alignments and offsets of hardware buffers mixed in.

namespace {

constexpr int BURST_BLOCKS = 1000;
constexpr int CHURN_LIVE = 4096;
constexpr int CHURN_STEPS = 8192;
constexpr u32 BENCH_HEAP_BYTES = 32u << 20;
constexpr u32 RENDER_ENTRY_BYTES = 120;

enum class SizeMix { SMALL, MIXED };

std::vector<u32> MakeSizes(SizeMix mix, int count) {
    std::mt19937 random(42);
    std::vector<u32> sizes(static_cast<size_t>(count));
    for (u32& size : sizes) {
        if (mix == SizeMix::SMALL) {
            size = 8 + random() % 121;
        } else {
            const u32 roll = random() % 100;
            size = roll < 70 ? 8 + random() % 121 : roll < 95 ? 129 + random() % 4000 : 4096 + random() % 61441;
        }
    }
    return sizes;
}

std::vector<int> MakeVictims(int count) {
    std::mt19937 random(7);
    std::vector<int> victims(static_cast<size_t>(count));
    for (int& victim : victims) {
        victim = static_cast<int>(random() % CHURN_LIVE);
    }
    return victims;
}

// The allocators under test, each a pair of calls.
struct MallocAllocator {
    void* Alloc(u32 size) { return std::malloc(size); }
    void Free(void* p) { std::free(p); }
};

struct ProgramHeapAllocator {
    explicit ProgramHeapAllocator(HeapHint hint) : hint(hint) { PushHint(hint, false); }
    ~ProgramHeapAllocator() { PopHint(); }
    ProgramHeapAllocator(const ProgramHeapAllocator&) = delete;
    ProgramHeapAllocator& operator=(const ProgramHeapAllocator&) = delete;
    void* Alloc(u32 size) { return MemoryAlloc(size); }
    void Free(void* p) { MemoryFree(p); }
    HeapHint hint;
};

struct NewAllocator {
    void* Alloc(u32 size) { return ::operator new(size); }
    void Free(void* p) { ::operator delete(p); }
};

// Over memory of the host's, so that its size does not depend on H1's.
struct SmartHeapAllocator {
    SmartHeapAllocator() : heap(2, memory.get(), BENCH_HEAP_BYTES, 8, "Bench", Heap::DUMP_NO_CONTENT, true, false) {}
    void* Alloc(u32 size) { return heap.Alloc(size, 0, 0); }
    void Free(void* p) { heap.Free(p); }
    // Outlives the heap, whose pools hand their chunks back as it goes.
    std::unique_ptr<u8, decltype(&std::free)> memory{static_cast<u8*>(std::malloc(BENCH_HEAP_BYTES)), &std::free};
    SmartHeap heap;
};

template <typename Allocator>
void RunBurst(benchmark::State& state, Allocator& allocator, SizeMix mix) {
    const std::vector<u32> sizes = MakeSizes(mix, BURST_BLOCKS);
    std::vector<void*> blocks(BURST_BLOCKS);
    for (auto _ : state) {
        for (int i = 0; i < BURST_BLOCKS; ++i) {
            blocks[i] = allocator.Alloc(sizes[i]);
            static_cast<char*>(blocks[i])[0] = 1;
        }
        for (int i = BURST_BLOCKS - 1; i >= 0; --i) {
            allocator.Free(blocks[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BURST_BLOCKS);
}

template <typename Allocator>
void RunChurn(benchmark::State& state, Allocator& allocator, SizeMix mix) {
    const std::vector<u32> sizes = MakeSizes(mix, CHURN_LIVE + CHURN_STEPS);
    const std::vector<int> victims = MakeVictims(CHURN_STEPS);
    std::vector<void*> live(CHURN_LIVE);
    for (int i = 0; i < CHURN_LIVE; ++i) {
        live[i] = allocator.Alloc(sizes[i]);
    }
    for (auto _ : state) {
        for (int step = 0; step < CHURN_STEPS; ++step) {
            void*& slot = live[victims[step]];
            allocator.Free(slot);
            slot = allocator.Alloc(sizes[CHURN_LIVE + step]);
            static_cast<char*>(slot)[0] = 1;
        }
        benchmark::ClobberMemory();
    }
    for (void* p : live) {
        allocator.Free(p);
    }
    state.SetItemsProcessed(state.iterations() * CHURN_STEPS);
}

template <typename Allocator, typename... Args>
void Burst(benchmark::State& state, SizeMix mix, Args... args) {
    Allocator allocator(args...);
    RunBurst(state, allocator, mix);
}

template <typename Allocator, typename... Args>
void Churn(benchmark::State& state, SizeMix mix, Args... args) {
    Allocator allocator(args...);
    RunChurn(state, allocator, mix);
}

void BM_Malloc_SmallBurst(benchmark::State& state) { Burst<MallocAllocator>(state, SizeMix::SMALL); }
void BM_Heaps_SmallBurst(benchmark::State& state) { Burst<ProgramHeapAllocator>(state, SizeMix::SMALL, HEAPHINT_MEM1); }
void BM_SmartHeap_SmallBurst(benchmark::State& state) { Burst<SmartHeapAllocator>(state, SizeMix::SMALL); }
void BM_New_SmallBurst(benchmark::State& state) { Burst<NewAllocator>(state, SizeMix::SMALL); }

void BM_Malloc_SmallChurn(benchmark::State& state) { Churn<MallocAllocator>(state, SizeMix::SMALL); }
void BM_Heaps_SmallChurn(benchmark::State& state) { Churn<ProgramHeapAllocator>(state, SizeMix::SMALL, HEAPHINT_MEM1); }
void BM_SmartHeap_SmallChurn(benchmark::State& state) { Churn<SmartHeapAllocator>(state, SizeMix::SMALL); }
void BM_New_SmallChurn(benchmark::State& state) { Churn<NewAllocator>(state, SizeMix::SMALL); }

void BM_Malloc_MixedBurst(benchmark::State& state) { Burst<MallocAllocator>(state, SizeMix::MIXED); }
void BM_Heaps_MixedBurst(benchmark::State& state) { Burst<ProgramHeapAllocator>(state, SizeMix::MIXED, HEAPHINT_MEM1); }
void BM_HeapsMem2_MixedBurst(benchmark::State& state) {
    Burst<ProgramHeapAllocator>(state, SizeMix::MIXED, HEAPHINT_MEM2);
}

void BM_New_MixedBurst(benchmark::State& state) { Burst<NewAllocator>(state, SizeMix::MIXED); }

void BM_Malloc_MixedChurn(benchmark::State& state) { Churn<MallocAllocator>(state, SizeMix::MIXED); }
void BM_Heaps_MixedChurn(benchmark::State& state) { Churn<ProgramHeapAllocator>(state, SizeMix::MIXED, HEAPHINT_MEM1); }
void BM_HeapsMem2_MixedChurn(benchmark::State& state) {
    Churn<ProgramHeapAllocator>(state, SizeMix::MIXED, HEAPHINT_MEM2);
}

// Over memory of the host's; every fourth request from the top end, every eighth 32-aligned,
// every sixteenth with an offset of 4, as the loaders' buffers and the aligned types ask.
struct PlainHeapAllocator {
    PlainHeapAllocator() : heap(2, memory.get(), BENCH_HEAP_BYTES, 8, "Bench", Heap::DUMP_NO_CONTENT, true) {}
    void* Alloc(u32 size) {
        ++count;
        const u32 alignment = count % 8 == 0 ? 32 : 0;
        const u32 offset = count % 16 == 0 ? 4 : 0;
        return count % 4 == 0 ? heap.AllocFromEnd(size, alignment, offset) : heap.Alloc(size, alignment, offset);
    }
    void Free(void* p) { heap.Free(p); }
    std::unique_ptr<u8, decltype(&std::free)> memory{static_cast<u8*>(std::malloc(BENCH_HEAP_BYTES)), &std::free};
    Heap heap;
    u32 count = 0;
};

void BM_New_MixedChurn(benchmark::State& state) { Churn<NewAllocator>(state, SizeMix::MIXED); }

void BM_Heap_MixedChurnBothEnds(benchmark::State& state) { Churn<PlainHeapAllocator>(state, SizeMix::MIXED); }

// A pool of its own, without a lock, as the render queue keeps for its 120-byte entries.
struct PoolAllocator {
    void* Alloc(u32 /*size*/) { return pool.Alloc(); }
    void Free(void* p) { pool.Free(p); }
    MemoryPool pool{RENDER_ENTRY_BYTES, static_cast<Heap*>(nullptr)};
};

struct FixedMallocAllocator {
    void* Alloc(u32 /*size*/) { return std::malloc(RENDER_ENTRY_BYTES); }
    void Free(void* p) { std::free(p); }
};

void BM_Malloc_FixedBurst(benchmark::State& state) { Burst<FixedMallocAllocator>(state, SizeMix::SMALL); }
void BM_Pool_FixedBurst(benchmark::State& state) { Burst<PoolAllocator>(state, SizeMix::SMALL); }
void BM_Malloc_FixedChurn(benchmark::State& state) { Churn<FixedMallocAllocator>(state, SizeMix::SMALL); }
void BM_Pool_FixedChurn(benchmark::State& state) { Churn<PoolAllocator>(state, SizeMix::SMALL); }

}  // namespace

BENCHMARK(BM_Malloc_FixedBurst);
BENCHMARK(BM_Pool_FixedBurst);
BENCHMARK(BM_Malloc_FixedChurn);
BENCHMARK(BM_Pool_FixedChurn);
BENCHMARK(BM_Malloc_SmallBurst);
BENCHMARK(BM_Heaps_SmallBurst);
BENCHMARK(BM_SmartHeap_SmallBurst);
BENCHMARK(BM_New_SmallBurst);
BENCHMARK(BM_Malloc_SmallChurn);
BENCHMARK(BM_Heaps_SmallChurn);
BENCHMARK(BM_SmartHeap_SmallChurn);
BENCHMARK(BM_New_SmallChurn);
BENCHMARK(BM_Malloc_MixedBurst);
BENCHMARK(BM_Heaps_MixedBurst);
BENCHMARK(BM_HeapsMem2_MixedBurst);
BENCHMARK(BM_New_MixedBurst);
BENCHMARK(BM_Malloc_MixedChurn);
BENCHMARK(BM_Heaps_MixedChurn);
BENCHMARK(BM_HeapsMem2_MixedChurn);
BENCHMARK(BM_New_MixedChurn);
BENCHMARK(BM_Heap_MixedChurnBothEnds);
