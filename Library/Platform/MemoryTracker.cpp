/*
 * Holds the static per-heap, per-group, per-type byte and object tables and reports from them.
 * GetGroupMegabytes sums one group's ten type entries under the shared lock and converts them to
 * MiB. DumpGroups walks every group of one heap and formats the nonzero ones into lines for a
 * silent output.
 */
#include "Library/Platform/MemoryTracker.h"

#include <cstdio>
#include <new>

u32 MemoryTracker::allocatedPerGroup[HEAP_COUNT][ALLOCGROUP_COUNT][ALLOCTYPE_COUNT];
u32 MemoryTracker::objectsPerGroup[HEAP_COUNT][ALLOCGROUP_COUNT][ALLOCTYPE_COUNT];
u32 MemoryTracker::initialFreeBytes[HEAP_COUNT];
u8* MemoryTracker::memMap = nullptr;

namespace {

// The debug output of the console; silent in this game.
void WriteTrackerLine(const char* /*line*/) {}

}  // namespace

CriticalSection& MemoryTracker::Lock() {
    // Never destroyed: the out-of-memory path may report while the program ends.
    alignas(CriticalSection) static unsigned char storage[sizeof(CriticalSection)];
    // Placement new into static storage builds the lock once, at the first call; no destructor is
    // ever run for it, so it outlives static destruction.
    static CriticalSection* const lock = new (storage) CriticalSection();
    return *lock;
}

float MemoryTracker::GetGroupMegabytes(u32 heap, AllocGroup group) {
    // Out-of-range heaps or groups, including a negative value cast to AllocGroup, read as 0 MiB
    // rather than indexing past the tables.
    if (heap >= HEAP_COUNT || group < 0 || group >= ALLOCGROUP_COUNT) {
        return 0.0f;
    }
    ScopedLock guard(Lock());
    // A u64 sum, so the ten u32 entries cannot overflow when added.
    u64 bytes = 0;
    for (u32 type = 0; type < ALLOCTYPE_COUNT; ++type) {
        bytes += allocatedPerGroup[heap][group][type];
    }
    // Bytes to MiB: 3145728 bytes gives 3.0.
    return static_cast<float>(bytes) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
}

void MemoryTracker::DumpGroups(u32 heap) {
    if (heap >= HEAP_COUNT) {
        return;
    }
    ScopedLock guard(Lock());
    for (int group = 0; group < ALLOCGROUP_COUNT; ++group) {
        const float megabytes = GetGroupMegabytes(heap, static_cast<AllocGroup>(group));
        if (megabytes > 0.0f) {
            char line[64];
            // A 64-byte buffer; snprintf truncates a longer line instead of overrunning it.
            std::snprintf(line, sizeof(line), "group %d: %.2f MB\n", group, static_cast<double>(megabytes));
            WriteTrackerLine(line);
        }
    }
}

void MemoryTracker::RenderMemoryMap(bool /*show*/) {}
