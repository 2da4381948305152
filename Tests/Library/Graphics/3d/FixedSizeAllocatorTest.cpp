/*
 * Checks FixedSizeAllocator, a pool of N elements handed out one at a time. Allocate returns a
 * zeroed element, or null once all N are in use. Free returns an element for reuse, whatever order
 * the elements are freed in.
 */
#include "Library/Graphics/3d/FixedSizeAllocator.h"

#include <gtest/gtest.h>

#include <set>

TEST(FixedSizeAllocatorTest, GivesOutEachElementOnceUntilFreed) {
    FixedSizeAllocator<int, 4> pool;
    std::set<int*> taken;
    for (int i = 0; i < 4; ++i) {
        int* element = pool.Allocate();
        ASSERT_NE(nullptr, element);
        // Every allocation comes back zeroed, so writing 7 here lets the reuse check later see the
        // clearing.
        EXPECT_EQ(0, *element);
        *element = 7;
        EXPECT_TRUE(taken.insert(element).second);
    }
    EXPECT_EQ(4u, pool.GetUsedCount());
    EXPECT_EQ(nullptr, pool.Allocate());

    int* freed = *taken.begin();
    pool.Free(freed);
    EXPECT_EQ(3u, pool.GetUsedCount());
    int* again = pool.Allocate(); // the freed element heads the free list and comes back cleared
    EXPECT_EQ(freed, again);
    EXPECT_EQ(0, *again);
}

TEST(FixedSizeAllocatorTest, ElementsFreedInAnyOrderAreAllReused) {
    FixedSizeAllocator<long, 3> pool;
    long* a = pool.Allocate();
    long* b = pool.Allocate();
    long* c = pool.Allocate();
    // Freeing b first takes an element from the middle of the used list rather than from an end.
    pool.Free(b); // from the middle of the used list
    pool.Free(c);
    pool.Free(a);
    EXPECT_EQ(0u, pool.GetUsedCount());
    std::set<long*> again{pool.Allocate(), pool.Allocate(), pool.Allocate()};
    EXPECT_EQ((std::set<long*>{a, b, c}), again);
    EXPECT_EQ(nullptr, pool.Allocate());
}
