#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Threads/CriticalSection.h"

// Per-heap accounting of bytes and objects by allocation group and type, for the loading
// screen's memory display and the out-of-memory report. The allocation path does not feed
// the tables in this game, so they stay zero and the reports show nothing.
class MemoryTracker {
public:
    static constexpr u32 HEAP_COUNT = 3;

    // Reports, per group, the bytes of the given heap (0 to 2) in MiB, for the groups above
    // zero. The report goes to the debug output, which is silent.
    static void DumpGroups(u32 heap);
    static void RenderMemoryMap(bool show);
    // The call stack recorded for an allocation; none is recorded. Inline, so that the heaps,
    // whose library sits below this one, can ask for it.
    static void* GetCallStack(void* /*memory*/) { return nullptr; }

    // The sum over all types of a group, in MiB, as DumpGroups reports it.
    static float GetGroupMegabytes(u32 heap, AllocGroup group);

    static u32 allocatedPerGroup[HEAP_COUNT][ALLOCGROUP_COUNT][ALLOCTYPE_COUNT];
    static u32 objectsPerGroup[HEAP_COUNT][ALLOCGROUP_COUNT][ALLOCTYPE_COUNT];
    static u32 initialFreeBytes[HEAP_COUNT];
    static u8* memMap;

private:
    static CriticalSection& Lock();
};
