#include "Library/Platform/MemoryLayer.h"

#include "Console/os/OSArena.h"
#include "Console/os/OSFatal.h"
#include "Console/os/OSInterrupt.h"
#include "Console/os/OSThread.h"
#include "Library/Memory/Heap.h"
#include "Library/Memory/SmartHeap.h"
#include "Library/Platform/HostAllocScope.h"
#include "Library/Platform/MemoryTracker.h"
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

constexpr u32 THREAD_SLOT_COUNT = 16;
constexpr u32 THREAD_STACK_DEPTH = 16;
// The top of each arena stays unmanaged.
constexpr u32 ARENA_UNMANAGED_TOP = 0x80000;
constexpr u32 HEAP_TEMP_ALIGNMENT = 32;
constexpr u32 HEAP_HARDWARE_ALIGNMENT = 32;
constexpr u32 HEAP_OFFSET_4 = 4;

// ---- locks, never destroyed: frees may arrive while the program ends

template <typename T>
T& Immortal() {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const object = new (storage) T();
    return *object;
}

CriticalSection& MemLock() {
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
std::atomic<std::uintptr_t> arenaMem1Lo{0};
std::atomic<std::uintptr_t> arenaMem1Hi{0};
std::atomic<std::uintptr_t> arenaMem2Lo{0};
std::atomic<std::uintptr_t> arenaMem2Hi{0};
i32 tempMemSize = 0;
u8* tempMemoryPtr = nullptr;
std::atomic<OSThread*> mainThreadId{nullptr};
u32 mainThreadIndex = 0;

std::atomic<OSThread*> threadIndexToThread[THREAD_SLOT_COUNT];

// The slot this thread holds (-1: none), and whether the allocation operators serve it from
// the heaps (a thread beyond the 16 slots is served too, sharing index 0).
thread_local int threadSlot = -1;
thread_local bool threadRouted = false;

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

// ---- thread table

// Finds or takes a slot; with all taken the thread shares index 0 without holding one, and
// looks again at its next call.
u32 RegisterCurrentThread() {
    OSThread* const self = OSGetCurrentThread();
    int found = -1;
    const BOOL level = OSDisableInterrupts();
    for (u32 i = 0; i < THREAD_SLOT_COUNT && found < 0; ++i) {
        if (threadIndexToThread[i].load(std::memory_order_relaxed) == self) {
            found = static_cast<int>(i);
        }
    }
    for (u32 i = 0; i < THREAD_SLOT_COUNT && found < 0; ++i) {
        if (threadIndexToThread[i].load(std::memory_order_relaxed) == nullptr) {
            threadIndexToThread[i].store(self, std::memory_order_relaxed);
            found = static_cast<int>(i);
        }
    }
    OSRestoreInterrupts(level);
    threadRouted = true;
    if (found < 0) {
        return 0;
    }
    threadSlot = found;
    return static_cast<u32>(found);
}

// The index to read the stacks with, or -1 for a thread that never registered.
int ReadIndex() {
    if (threadSlot >= 0) {
        return threadSlot;
    }
    return threadRouted ? static_cast<int>(RegisterCurrentThread()) : -1;
}

template <typename T>
T ReadTop(const ThreadStack<T>& stack, T empty) {
    const int index = ReadIndex();
    return index < 0 ? empty : stack.Top(static_cast<u32>(index), empty);
}

template <typename T>
void PopTop(ThreadStack<T>& stack) {
    const int index = ReadIndex();
    if (index >= 0) {
        stack.Pop(static_cast<u32>(index));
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

// Made after the heaps, so destroyed before them: from then on nothing touches them.
struct HeapShutdownMark {
    HeapShutdownMark() = default;
    HeapShutdownMark(const HeapShutdownMark&) = delete;
    HeapShutdownMark& operator=(const HeapShutdownMark&) = delete;
    ~HeapShutdownMark() { memoryShutDown.store(true); }
};

void EnsureInitialized() {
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

void* AllocFromHint(HeapHint hint, bool fromEnd, u32 n, u32 alignment, u32 offset) {
    if (hint == HEAPHINT_MEM1_TEMP && tempMemSize > 0 && tempMemoryPtr != nullptr) {
        if (void* const block = HeapTemp().Alloc(n, alignment, offset)) {
            return block;
        }
    }
    Heap& heap = hint == HEAPHINT_MEM2 ? Heap2() : static_cast<Heap&>(Heap1());
    return fromEnd ? heap.AllocFromEnd(n, alignment, offset) : heap.Alloc(n, alignment, offset);
}

void* HostAllocate(std::size_t size, std::size_t alignment) {
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(size != 0 ? size : 1);
    }
    const std::size_t rounded = size == 0 ? alignment : (size + alignment - 1) & ~(alignment - 1);
    return rounded < size ? nullptr : std::aligned_alloc(alignment, rounded);
}

// MemoryAlloc with the alignment and offset given rather than read from the stacks.
void* AllocateFromHeaps(u32 index, std::size_t size, u32 alignment, u32 offset) {
    ScopedLock guard(MemLock());
    EnsureInitialized();
    if (memoryShutDown.load(std::memory_order_relaxed)) {
        // The program is ending and the heaps are gone; what is left is never freed to them.
        return HostAllocate(size, alignment);
    }
    // Read after the set-up, which pushes this thread's first hint.
    const HeapHint hint = hints.Top(index, HintEntry{HEAPHINT_MEM1, false}).hint;
    const bool fromEnd = heapAllocDirections.Top(index, HEAPALLOC_DIRECTION_LEFT) == HEAPALLOC_DIRECTION_RIGHT;
    void* block = nullptr;
    if (size <= MEMORY_MAX_REQUEST) {
        const u32 n = size == 0 ? alignment : (static_cast<u32>(size) + alignment - 1) & ~(alignment - 1);
        block = AllocFromHint(hint, fromEnd, n, alignment, offset);
    }
    if (block == nullptr) {
        OutOfMemory(hint);
    }
    return block;
}

// ---- the host side of the allocation operators

bool RoutesToHeaps() {
    return threadRouted && !HostAllocScope::IsActive();
}

bool InArenas(const void* p) {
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
        if (!overAligned) {
            return MemoryAlloc(static_cast<u32>(std::min<std::size_t>(size, UINT32_MAX)));
        }
        return AllocateFromHeaps(GetCurrentThreadIndex(), size, HEAP_HARDWARE_ALIGNMENT, 0);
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
        MemoryFree(p);
    } else {
        std::free(p);
    }
}

}  // namespace

// ---- allocation

void* MemoryAlloc(u32 size) {
    const u32 index = GetCurrentThreadIndex();
    const bool hardware = heapAlignments.Top(index, HEAPALIGNMENT_DEFAULT) == HEAPALIGNMENT_32;
    const bool offset4 = heapAlignmentOffsets.Top(index, HEAPALIGNMENT_OFFSET_DEFAULT) == HEAPALIGNMENT_OFFSET_4;
    return AllocateFromHeaps(index, size, hardware ? HEAP_HARDWARE_ALIGNMENT : MEMORY_DEFAULT_ALIGNMENT,
                             offset4 ? HEAP_OFFSET_4 : 0);
}

void MemoryFree(void* p) {
    ScopedLock guard(MemLock());
    EnsureInitialized();
    if (p == nullptr || memoryShutDown.load()) {
        return;
    }
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t temp = reinterpret_cast<std::uintptr_t>(tempMemoryPtr);
    if (tempMemoryPtr != nullptr && InRange(address, temp, temp + static_cast<u32>(tempMemSize))) {
        HeapTemp().Free(p);
    } else if (InRange(address, arenaMem1Lo.load(), arenaMem1Hi.load())) {
        Heap1().Free(p);
    } else if (InRange(address, arenaMem2Lo.load(), arenaMem2Hi.load())) {
        Heap2().Free(p);
    }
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
    if (threadSlot >= 0) {
        return static_cast<u32>(threadSlot);
    }
    return RegisterCurrentThread();
}

void UnregisterCurrentThread() {
    ScopedLock guard(ThreadLock());
    OSThread* const self = OSGetCurrentThread();
    const BOOL level = OSDisableInterrupts();
    for (std::atomic<OSThread*>& slot : threadIndexToThread) {
        if (slot.load(std::memory_order_relaxed) == self) {
            slot.store(nullptr, std::memory_order_relaxed);
        }
    }
    OSRestoreInterrupts(level);
    threadSlot = -1;
    threadRouted = false;
}

// ---- stacks

void PushHint(HeapHint hint, bool force) {
    const u32 index = GetCurrentThreadIndex();
    const HintEntry top = hints.Top(index, HintEntry{HEAPHINT_MEM1, false});
    // Under a forced hint every push repeats it, forced, until that entry is popped.
    hints.Push(index, top.forced ? top : HintEntry{hint, force});
}

void PopHint() {
    PopTop(hints);
}

HeapHint GetCurrentHint() {
    return ReadTop(hints, HintEntry{HEAPHINT_MEM1, false}).hint;
}

void PushHeapAlignment(HeapAlignment alignment) {
    heapAlignments.Push(GetCurrentThreadIndex(), alignment);
}

void PopHeapAlignment() {
    PopTop(heapAlignments);
}

HeapAlignment GetCurrentHeapAlignment() {
    return ReadTop(heapAlignments, HEAPALIGNMENT_DEFAULT);
}

void PushHeapAlignmentOffset(HeapAlignmentOffset offset) {
    heapAlignmentOffsets.Push(GetCurrentThreadIndex(), offset);
}

void PopHeapAlignmentOffset() {
    PopTop(heapAlignmentOffsets);
}

HeapAlignmentOffset GetCurrentHeapAlignmentOffset() {
    return ReadTop(heapAlignmentOffsets, HEAPALIGNMENT_OFFSET_DEFAULT);
}

void PushHeapAllocDirection(HeapAllocDirection direction) {
    heapAllocDirections.Push(GetCurrentThreadIndex(), direction);
}

void PopHeapAllocDirection() {
    PopTop(heapAllocDirections);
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
