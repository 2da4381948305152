#include "Console/gx/GXSnapshotAllocator.h"
#include "ThreadMallocCount.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A block of its own kind, so that the test's pool holds only the test's blocks.
struct SnapshotTestBlock {
    unsigned char bytes[200];
};

using SnapshotTestAllocator = GXSnapshotAllocator<SnapshotTestBlock>;

// A frame of many more snapshots than before, then fewer, then as many again: once a count has
// been reached, reaching it again takes nothing from the host, however many were let go in
// between; and the first time costs one allocation a slab, not one a block.
TEST(GXSnapshotAllocator, AHighReachedAgainCostsNothing) {
    if (!ThreadMallocCount::Available()) {
        GTEST_SKIP() << "the sanitizer's runtime owns malloc here";
    }
    SnapshotTestAllocator allocator;
    std::vector<SnapshotTestBlock*> live;
    live.reserve(2000);
    const std::uint64_t first = ThreadMallocCount::Now();
    for (int i = 0; i < 2000; ++i) {
        live.push_back(allocator.allocate(1));
        std::memset(live.back()->bytes, i & 0xFF, sizeof live.back()->bytes);
    }
    // The slabs, and the pool's own record the first time.
    EXPECT_LE(ThreadMallocCount::Now() - first, 2000 / SnapshotTestAllocator::kSlabBlocks + 2);
    // Every block its own: what one holds is not another's.
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(live[size_t(i)]->bytes[199], i & 0xFF) << i;
    }
    const size_t made = SnapshotTestAllocator::MadeCount();
    for (SnapshotTestBlock* block : live) {
        allocator.deallocate(block, 1);
    }
    live.clear();
    const std::uint64_t again = ThreadMallocCount::Now();
    for (int i = 0; i < 2000; ++i) {
        live.push_back(allocator.allocate(1));
    }
    EXPECT_EQ(ThreadMallocCount::Now() - again, 0u);
    EXPECT_EQ(SnapshotTestAllocator::MadeCount(), made);
    for (SnapshotTestBlock* block : live) {
        allocator.deallocate(block, 1);
    }
}

}  // namespace
