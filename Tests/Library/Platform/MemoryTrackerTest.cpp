/*
 * Tests the memory tracker when nothing is tracked, and how it totals a group. With no tracking,
 * it reports no call stack and zero megabytes, and dumping and the memory map must still run. A
 * group's megabytes are the sum of its types' byte counts: 3 MiB and 0.5 MiB make 3.5.
 */
#include "Library/Platform/MemoryTracker.h"

#include <gtest/gtest.h>

TEST(MemoryTrackerTest, NothingIsTrackedSoNothingIsReported) {
    int block = 0;
    // An untracked address has no call stack.
    EXPECT_EQ(MemoryTracker::GetCallStack(&block), nullptr);
    for (u32 heap = 0; heap < MemoryTracker::HEAP_COUNT; ++heap) {
        EXPECT_EQ(MemoryTracker::GetGroupMegabytes(heap, ALLOCGROUP_DEFAULT), 0.0f);
        MemoryTracker::DumpGroups(heap);
    }
    // Must run without any tracked data.
    MemoryTracker::RenderMemoryMap(true);
}

TEST(MemoryTrackerTest, GroupsSumTheirTypesInMegabytes) {
    // 3 MiB of textures and 512 KiB of temp5, both in heap 1.
    MemoryTracker::allocatedPerGroup[1][ALLOCGROUP_HUD][ALLOCTYPE_TEXTURES] = 3u << 20;
    MemoryTracker::allocatedPerGroup[1][ALLOCGROUP_HUD][ALLOCTYPE_TEMP5] = 1u << 19;
    EXPECT_FLOAT_EQ(MemoryTracker::GetGroupMegabytes(1, ALLOCGROUP_HUD), 3.5f);
    // Heap 0 holds nothing for the same group.
    EXPECT_EQ(MemoryTracker::GetGroupMegabytes(0, ALLOCGROUP_HUD), 0.0f);
    MemoryTracker::DumpGroups(1);
    // Reset to zero so later tests see an empty tracker.
    MemoryTracker::allocatedPerGroup[1][ALLOCGROUP_HUD][ALLOCTYPE_TEXTURES] = 0;
    MemoryTracker::allocatedPerGroup[1][ALLOCGROUP_HUD][ALLOCTYPE_TEMP5] = 0;
}
