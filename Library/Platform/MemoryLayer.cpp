#include "Library/Platform/MemoryLayer.h"

#include "Console/os/HostAllocScope.h"
#include "Console/os/OSArena.h"
#include "Console/os/OSFatal.h"
#include "Console/os/OSThread.h"
#include "Library/Memory/Heap.h"
#include "Library/Memory/SmartHeap.h"
#include "Library/Platform/MemoryTracker.h"
#include "Library/Platform/ThreadTable.h"
#include "Library/Threads/CriticalSection.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The global allocation operators live in this file, beside MemoryAlloc: whatever links the
// memory layer links them too, so no allocation of the program can miss them.

namespace {

constexpr u32 THREAD_SLOT_COUNT = ThreadTable::SLOT_COUNT;
constexpr u32 THREAD_STACK_DEPTH = 16;
// The top of each arena stays unmanaged.
constexpr u32 ARENA_UNMANAGED_TOP = 0x80000;
constexpr u32 HEAP_TEMP_ALIGNMENT = 32;
constexpr u32 HEAP_HARDWARE_ALIGNMENT = 32;
constexpr u32 HEAP_OFFSET_4 = 4;

// ---- locks, never destroyed: frees may arrive while the program ends

template <typename T>
[[gnu::always_inline]] inline T& Immortal() {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const object = new (storage) T();
    return *object;
}

[[gnu::always_inline]] inline CriticalSection& MemLock() {
    return Immortal<CriticalSection>();
}

struct ThreadLockTag {
    CriticalSection lock;
};

CriticalSection& ThreadLock() {
    return Immortal<ThreadLockTag>().lock;
}

// ---- globals

std::atomic<bool> memoryInitialized{false};
// Set when the program heaps are about to be destroyed at exit: later allocations take the
// host allocator and later frees of heap blocks do nothing.
std::atomic<bool> memoryShutDown{false};
// Blocks the program heaps handed out since the start: a loop that should allocate nothing
// is checked against it.
std::atomic<u64> heapAllocationCount{0};
// The part of those the temporary heap served: what shows that a load parsed under the
// temporary hint rather than in H1.
std::atomic<u64> tempHeapAllocationCount{0};
std::atomic<std::uintptr_t> arenaMem1Lo{0};
std::atomic<std::uintptr_t> arenaMem1Hi{0};
std::atomic<std::uintptr_t> arenaMem2Lo{0};
std::atomic<std::uintptr_t> arenaMem2Hi{0};
i32 tempMemSize = 0;
u8* tempMemoryPtr = nullptr;
std::atomic<OSThread*> mainThreadId{nullptr};
u32 mainThreadIndex = 0;

// ---- per-thread stacks

template <typename T>
class ThreadStack {
public:
    void Push(u32 index, T value) {
        u32& depth = depths[index];
        if (depth < THREAD_STACK_DEPTH) {
            entries[index][depth] = value;
        }
        ++depth;
    }
    void Pop(u32 index) {
        if (depths[index] > 0) {
            --depths[index];
        }
    }
    u32 Depth(u32 index) const { return depths[index]; }
    T Top(u32 index, T empty) const {
        const u32 depth = std::min(depths[index], THREAD_STACK_DEPTH);
        return depth == 0 ? empty : entries[index][depth - 1];
    }

private:
    T entries[THREAD_SLOT_COUNT][THREAD_STACK_DEPTH];
    u32 depths[THREAD_SLOT_COUNT];
};

struct HintEntry {
    HeapHint hint;
    bool forced;
};

ThreadStack<HintEntry> hints;
ThreadStack<HeapAlignment> heapAlignments;
ThreadStack<HeapAlignmentOffset> heapAlignmentOffsets;
ThreadStack<HeapAllocDirection> heapAllocDirections;
ThreadStack<AllocGroup> groupId;
ThreadStack<AllocType> typeId;

template <typename T>
T ReadTop(const ThreadStack<T>& stack, T empty) {
    const int index = ThreadTable::ReadIndex();
    return index < 0 ? empty : stack.Top(static_cast<u32>(index), empty);
}

// The index popped at, or -1 when the thread never registered (nothing is popped then).
template <typename T>
int PopTop(ThreadStack<T>& stack) {
    const int index = ThreadTable::ReadIndex();
    if (index >= 0) {
        stack.Pop(static_cast<u32>(index));
    }
    return index;
}

// What the four steering stacks of a slot tell its next allocation, brought up to date by
// each of their pushes and pops, so that an allocation reads one word rather than four stacks.
// All zero is what empty stacks tell: H1, the default alignment, no offset, from the start.
struct AllocRoute {
    HeapHint hint;
    bool hardwareAlignment;
    bool offset4;
    bool fromEnd;
};
static_assert(HEAPHINT_MEM1 == 0, "a zeroed route is the empty stacks' route");

AllocRoute routes[THREAD_SLOT_COUNT];

void UpdateRoute(u32 index) {
    routes[index] = AllocRoute{
        hints.Top(index, HintEntry{HEAPHINT_MEM1, false}).hint,
        heapAlignments.Top(index, HEAPALIGNMENT_DEFAULT) == HEAPALIGNMENT_32,
        heapAlignmentOffsets.Top(index, HEAPALIGNMENT_OFFSET_DEFAULT) == HEAPALIGNMENT_OFFSET_4,
        heapAllocDirections.Top(index, HEAPALLOC_DIRECTION_LEFT) == HEAPALLOC_DIRECTION_RIGHT,
    };
}

template <typename T>
void PushSteering(ThreadStack<T>& stack, T value) {
    const u32 index = ThreadTable::CurrentIndex();
    stack.Push(index, value);
    UpdateRoute(index);
}

template <typename T>
void PopSteering(ThreadStack<T>& stack) {
    const int index = PopTop(stack);
    if (index >= 0) {
        UpdateRoute(static_cast<u32>(index));
    }
}

// ---- the program heaps, function-local statics destroyed at exit

SmartHeap& Heap1() {
    static SmartHeap heap(0, "H1", true);
    return heap;
}

Heap& Heap2() {
    static Heap heap(1, "H2");
    return heap;
}

Heap& HeapTemp() {
    static Heap heap(3, "HT");
    return heap;
}

// The heaps above, recorded by the set-up so that the allocation paths, which always run after
// it and under the global lock, reach them without the statics' guards.
struct ProgramHeaps {
    SmartHeap* h1;
    Heap* h2;
    Heap* temp;
};
ProgramHeaps programHeaps{nullptr, nullptr, nullptr};

// Made after the heaps, so destroyed before them: from then on nothing touches them.
struct HeapShutdownMark {
    HeapShutdownMark() = default;
    HeapShutdownMark(const HeapShutdownMark&) = delete;
    HeapShutdownMark& operator=(const HeapShutdownMark&) = delete;
    ~HeapShutdownMark() { memoryShutDown.store(true); }
};

[[gnu::always_inline]] inline void EnsureInitialized() {
    if (!memoryInitialized.load(std::memory_order_acquire)) {
        InitMemoryAlloc();
    }
}

void InitArenaHeap(Heap& heap, std::uintptr_t lo, std::uintptr_t hi) {
    const std::uintptr_t managed = hi - lo > ARENA_UNMANAGED_TOP ? hi - lo - ARENA_UNMANAGED_TOP : 0;
    heap.Init(reinterpret_cast<u8*>(lo), static_cast<u32>(std::min<std::uintptr_t>(managed, Heap::MAX_BLOCK_LENGTH)),
              MEMORY_DEFAULT_ALIGNMENT);
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker must see pointers kept in heap blocks to host allocations.
    __lsan_register_root_region(reinterpret_cast<void*>(lo), hi - lo);
#endif
}

bool InRange(std::uintptr_t address, std::uintptr_t lo, std::uintptr_t hi) {
    return address >= lo && address < hi;
}

[[noreturn]] void OutOfMemory(HeapHint hint) {
    MemoryTracker::DumpGroups(0);
    MemoryTracker::DumpGroups(1);
    const char* message = "MEM overflow";
    if (hint == HEAPHINT_MEM1) {
        message = "MEM1 overflow";
    } else if (hint == HEAPHINT_MEM2) {
        message = "MEM2 overflow";
    }
    OSFatal(GXColor{255, 255, 255, 0}, GXColor{0, 0, 255, 0}, message);
}

// Under the global lock, which the program heaps share: their entry points for a caller that
// holds it save locking again.
[[gnu::always_inline]] inline void* AllocFromHint(HeapHint hint, bool fromEnd, u32 n, u32 alignment, u32 offset) {
    if (hint == HEAPHINT_MEM1_TEMP && tempMemSize > 0 && tempMemoryPtr != nullptr) {
        if (void* const block = programHeaps.temp->DoAlloc(n, alignment, offset)) {
            tempHeapAllocationCount.fetch_add(1, std::memory_order_relaxed);
            return block;
        }
    }
    if (hint == HEAPHINT_MEM2) {
        Heap& heap = *programHeaps.h2;
        return fromEnd ? heap.DoAllocFromEnd(n, alignment, offset) : heap.DoAlloc(n, alignment, offset);
    }
    SmartHeap& heap = *programHeaps.h1;
    // H1 places a block from its end after its owner word, whatever the offset asked.
    return fromEnd ? heap.AllocFromEndHeld(n, alignment) : heap.AllocHeld(n, alignment, offset);
}

// Under the global lock, for a block of the arenas after the set-up and before the shut-down.
[[gnu::always_inline]] inline void FreeHeld(void* p) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t temp = reinterpret_cast<std::uintptr_t>(tempMemoryPtr);
    if (tempMemoryPtr != nullptr && InRange(address, temp, temp + static_cast<u32>(tempMemSize))) {
        programHeaps.temp->DoFree(p);
    } else if (InRange(address, arenaMem1Lo.load(std::memory_order_relaxed),
                       arenaMem1Hi.load(std::memory_order_relaxed))) {
        programHeaps.h1->FreeHeld(p);
    } else if (InRange(address, arenaMem2Lo.load(std::memory_order_relaxed),
                       arenaMem2Hi.load(std::memory_order_relaxed))) {
        programHeaps.h2->DoFree(p);
    }
}

void* HostAllocate(std::size_t size, std::size_t alignment) {
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(size != 0 ? size : 1);
    }
    const std::size_t rounded = size == 0 ? alignment : (size + alignment - 1) & ~(alignment - 1);
    return rounded < size ? nullptr : std::aligned_alloc(alignment, rounded);
}

// MemoryAlloc, with the alignment and offset given (alignment 0: those of the thread's stacks).
[[gnu::always_inline]] inline void* AllocateFromHeaps(u32 index, std::size_t size, u32 alignment, u32 offset) {
    ScopedLock guard(MemLock());
    EnsureInitialized();
    heapAllocationCount.fetch_add(1, std::memory_order_relaxed);
    // Read after the set-up, which pushes this thread's first hint.
    const AllocRoute route = routes[index];
    if (alignment == 0) {
        alignment = route.hardwareAlignment ? HEAP_HARDWARE_ALIGNMENT : MEMORY_DEFAULT_ALIGNMENT;
        offset = route.offset4 ? HEAP_OFFSET_4 : 0;
    }
    if (memoryShutDown.load(std::memory_order_relaxed)) {
        // The program is ending and the heaps are gone; what is left is never freed to them.
        return HostAllocate(size, alignment);
    }
    void* block = nullptr;
    if (size <= MEMORY_MAX_REQUEST) {
        const u32 n = size == 0 ? alignment : (static_cast<u32>(size) + alignment - 1) & ~(alignment - 1);
        block = AllocFromHint(route.hint, route.fromEnd, n, alignment, offset);
    }
    if (block == nullptr) {
        OutOfMemory(route.hint);
    }
    return block;
}

// MemoryFree: a block of the arenas goes back to its heap.
[[gnu::always_inline]] inline void FreeToHeaps(void* p) {
    ScopedLock guard(MemLock());
    EnsureInitialized();
    if (p != nullptr && !memoryShutDown.load()) {
        FreeHeld(p);
    }
}

// ---- the host side of the allocation operators

[[gnu::always_inline]] inline bool RoutesToHeaps() {
    return ThreadTable::IsRouted() && !HostAllocScope::IsActive();
}

[[gnu::always_inline]] inline bool InArenas(const void* p) {
    if (!memoryInitialized.load(std::memory_order_acquire)) {
        return false;
    }
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
    return InRange(address, arenaMem1Lo.load(std::memory_order_relaxed), arenaMem1Hi.load(std::memory_order_relaxed)) ||
           InRange(address, arenaMem2Lo.load(std::memory_order_relaxed), arenaMem2Hi.load(std::memory_order_relaxed));
}

void* Allocate(std::size_t size, std::size_t alignment) {
    if (RoutesToHeaps() && alignment <= HEAP_HARDWARE_ALIGNMENT) {
        // Over-aligned types take the hardware-buffer path of the heaps, with no offset.
        const bool overAligned = alignment > MEMORY_DEFAULT_ALIGNMENT;
        const u32 index = ThreadTable::CurrentIndex();
        if (!overAligned) {
            return AllocateFromHeaps(index, std::min<std::size_t>(size, UINT32_MAX), 0, 0);
        }
        return AllocateFromHeaps(index, size, HEAP_HARDWARE_ALIGNMENT, 0);
    }
    return HostAllocate(size, alignment);
}

void* AllocateOrStop(std::size_t size, std::size_t alignment) {
    void* const block = Allocate(size, alignment);
    if (block == nullptr) {
        OSFatal(GXColor{255, 255, 255, 0}, GXColor{0, 0, 255, 0}, "MEM overflow");
    }
    return block;
}

void Release(void* p) {
    if (p == nullptr) {
        return;
    }
    if (InArenas(p)) {
        FreeToHeaps(p);
    } else {
        std::free(p);
    }
}

}  // namespace

// ---- allocation

void* MemoryAlloc(u32 size) {
    return AllocateFromHeaps(ThreadTable::CurrentIndex(), size, 0, 0);
}

void MemoryFree(void* p) {
    FreeToHeaps(p);
}

u64 GetHeapAllocationCount() {
    return heapAllocationCount.load(std::memory_order_relaxed);
}

u64 GetTempHeapAllocationCount() {
    return tempHeapAllocationCount.load(std::memory_order_relaxed);
}

void InitMemoryAlloc() {
    ScopedLock guard(MemLock());
    if (memoryInitialized.load()) {
        return;
    }
    // Never popped: when nothing else is pushed, this thread allocates from H1.
    PushHint(HEAPHINT_SYSTEM, false);
    const std::uintptr_t mem1Lo = reinterpret_cast<std::uintptr_t>(OSGetMEM1ArenaLo());
    const std::uintptr_t mem1Hi = reinterpret_cast<std::uintptr_t>(OSGetMEM1ArenaHi());
    OSSetMEM1ArenaLo(OSGetMEM1ArenaHi());
    const std::uintptr_t mem2Lo = reinterpret_cast<std::uintptr_t>(OSGetMEM2ArenaLo());
    const std::uintptr_t mem2Hi = reinterpret_cast<std::uintptr_t>(OSGetMEM2ArenaHi());
    OSSetMEM2ArenaLo(OSGetMEM2ArenaHi());
    // The program heaps lock the global lock again rather than locks of their own.
    Heap1().ShareLock(MemLock());
    Heap2().ShareLock(MemLock());
    HeapTemp().ShareLock(MemLock());
    InitArenaHeap(Heap1(), mem1Lo, mem1Hi);
    InitArenaHeap(Heap2(), mem2Lo, mem2Hi);
    programHeaps = ProgramHeaps{&Heap1(), &Heap2(), &HeapTemp()};
    static HeapShutdownMark shutdownMark;
    arenaMem1Lo.store(mem1Lo);
    arenaMem1Hi.store(mem1Hi);
    arenaMem2Lo.store(mem2Lo);
    arenaMem2Hi.store(mem2Hi);
    memoryInitialized.store(true, std::memory_order_release);
}

u32 GetDefaultAlignment() {
    return MEMORY_DEFAULT_ALIGNMENT;
}

void SetTempMemSize(i32 size) {
    // Under the global lock too: frees from other threads read the temporary range.
    ScopedLock guard(MemLock());
    EnsureInitialized();
    if (size == tempMemSize || memoryShutDown.load()) {
        return;
    }
    if (tempMemSize != 0) {
        Heap& temp = HeapTemp();
        if (temp.HasLiveBlocks()) {
            temp.DumpCallStacks();
            return;
        }
        temp.Init(nullptr, 0, HEAP_TEMP_ALIGNMENT);
        Heap1().Free(tempMemoryPtr);
        tempMemSize = 0;
        tempMemoryPtr = nullptr;
        return;
    }
    if (size < 0) {
        return;
    }
    u8* const block = static_cast<u8*>(Heap1().AllocFromEnd(static_cast<u32>(size), 4, 0));
    if (block == nullptr) {
        return;
    }
    HeapTemp().Init(block, static_cast<u32>(size), HEAP_TEMP_ALIGNMENT);
    tempMemoryPtr = block;
    tempMemSize = size;
}

void GetMemoryStatistics(HeapHint hint, u32& count, u32& totalFree, u32& biggestBlock) {
    ScopedLock guard(MemLock());
    EnsureInitialized();
    count = 0;
    totalFree = 0;
    biggestBlock = 0;
    if (memoryShutDown.load()) {
        return;
    }
    if (hint == HEAPHINT_MEM1) {
        Heap1().GetStatistics(count, totalFree, biggestBlock);
    } else if (hint == HEAPHINT_MEM2) {
        Heap2().GetStatistics(count, totalFree, biggestBlock);
    }
}

u32 ReturnFreeHeapPages() {
    ScopedLock guard(MemLock());
    EnsureInitialized();
    if (memoryShutDown.load()) {
        return 0;
    }
    u32 returned = Heap1().ReturnFreePages() + Heap2().ReturnFreePages();
    if (tempMemoryPtr != nullptr) {
        returned += HeapTemp().ReturnFreePages();
    }
    return returned;
}

Heap* GetHeap1() {
    EnsureInitialized();
    return &Heap1();
}

Heap* GetHeap2() {
    EnsureInitialized();
    return &Heap2();
}

Heap* GetHeapTemp() {
    EnsureInitialized();
    return &HeapTemp();
}

void GetHeaps(Heap*& h1, Heap*& h2) {
    h1 = GetHeap1();
    h2 = GetHeap2();
}

// ---- threads

bool IsMainThread() {
    OSThread* const self = OSGetCurrentThread();
    OSThread* const known = mainThreadId.load();
    if (known != nullptr) {
        return known == self;
    }
    const u32 index = GetCurrentThreadIndex();
    OSThread* expected = nullptr;
    if (mainThreadId.compare_exchange_strong(expected, self)) {
        mainThreadIndex = index;
        return true;
    }
    return expected == self;
}

u32 GetCurrentThreadIndex() {
    return ThreadTable::CurrentIndex();
}

void UnregisterCurrentThread() {
    ScopedLock guard(ThreadLock());
    ThreadTable::UnregisterCurrent();
}

// ---- stacks

void PushHint(HeapHint hint, bool force) {
    const u32 index = GetCurrentThreadIndex();
    const HintEntry top = hints.Top(index, HintEntry{HEAPHINT_MEM1, false});
    // Under a forced hint every push repeats it, forced, until that entry is popped.
    hints.Push(index, top.forced ? top : HintEntry{hint, force});
    UpdateRoute(index);
}

void PopHint() {
    PopSteering(hints);
}

HeapHint GetCurrentHint() {
    return ReadTop(hints, HintEntry{HEAPHINT_MEM1, false}).hint;
}

void PushHeapAlignment(HeapAlignment alignment) {
    PushSteering(heapAlignments, alignment);
}

void PopHeapAlignment() {
    PopSteering(heapAlignments);
}

HeapAlignment GetCurrentHeapAlignment() {
    return ReadTop(heapAlignments, HEAPALIGNMENT_DEFAULT);
}

void PushHeapAlignmentOffset(HeapAlignmentOffset offset) {
    PushSteering(heapAlignmentOffsets, offset);
}

void PopHeapAlignmentOffset() {
    PopSteering(heapAlignmentOffsets);
}

HeapAlignmentOffset GetCurrentHeapAlignmentOffset() {
    return ReadTop(heapAlignmentOffsets, HEAPALIGNMENT_OFFSET_DEFAULT);
}

void PushHeapAllocDirection(HeapAllocDirection direction) {
    PushSteering(heapAllocDirections, direction);
}

void PopHeapAllocDirection() {
    PopSteering(heapAllocDirections);
}

HeapAllocDirection GetCurrentHeapAllocDirection() {
    return ReadTop(heapAllocDirections, HEAPALLOC_DIRECTION_LEFT);
}

void BeginAllocGroup(AllocGroup group) {
    groupId.Push(GetCurrentThreadIndex(), group);
}

void EndAllocGroup() {
    PopTop(groupId);
}

AllocGroup GetCurrentAllocGroup() {
    return ReadTop(groupId, ALLOCGROUP_DEFAULT);
}

void BeginAllocType(AllocType type) {
    typeId.Push(GetCurrentThreadIndex(), type);
}

void EndAllocType() {
    PopTop(typeId);
}

AllocType GetCurrentAllocType() {
    return ReadTop(typeId, ALLOCTYPE_DEFAULT);
}

// ---- memory utilities

void MemCopy(void* dst, const void* src, i32 n) {
    if (n > 0) {
        std::memcpy(dst, src, static_cast<std::size_t>(n));
    }
}

void MemSet(void* dst, i32 value, i32 n) {
    WiiMemSet(dst, value, n);
}

void WiiMemSet(void* dst, i32 value, i32 n) {
    // The console clears whole cache blocks with a dedicated instruction; the result is that
    // of a plain fill.
    if (n > 0) {
        std::memset(dst, value & 0xFF, static_cast<std::size_t>(n));
    }
}

// ---- the global allocation operators

void* operator new(std::size_t size) {
    return AllocateOrStop(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new[](std::size_t size) {
    return AllocateOrStop(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrStop(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrStop(size, static_cast<std::size_t>(alignment));
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* p) noexcept {
    Release(p);
}

void operator delete[](void* p) noexcept {
    Release(p);
}

void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}

void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
