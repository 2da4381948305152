/*
 * Checks SortedKeySet and FreeBlockIndex against std::set under long, seeded random traffic,
 * comparing LowerBound and the largest element after every step. LowerBoundIn supplies the
 * reference answer and maps "nothing at or above" to SortedKeySet::NONE. The index test compares
 * against that same value, so the index's LowerBound must report no match the same way.
 * FreeBlockIndex keys are built with KeyOf and taken apart with LengthOf and OffsetOf, and
 * LongestLength is checked against the length of the largest key, so ordering keys orders blocks
 * by length first.
 */
#include "Library/Memory/FreeBlockIndex.h"
#include "Library/Memory/SortedKeySet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

u64 LowerBoundIn(const std::set<u64>& keys, u64 key) {
    const auto it = keys.lower_bound(key);
    return it == keys.end() ? SortedKeySet::NONE : *it;
}

}  // namespace

TEST(SortedKeySetTest, AnswersAsAnOrderedSetThroughGrowthAndShrinking) {
    SortedKeySet set;
    std::set<u64> expected;
    std::mt19937_64 random(5);
    // Enough keys for many leaves, then emptied again, so leaves split, thin out and merge.
    for (int step = 0; step < 60000; ++step) {
        // For the first 30000 steps, three in four steps insert; after that, one in four does, so
        // the set grows and then drains.
        const bool growing = step < 30000 ? random() % 4 != 0 : random() % 4 == 0;
        const u64 key = random() % 20000;
        if (growing) {
            // Insert is only called for keys new to the reference, and it must report them as
            // added.
            if (expected.insert(key).second) {
                ASSERT_TRUE(set.Insert(key));
            }
        } else {
            // Remove is also called for keys that are absent and must leave the set as it is.
            set.Remove(key);
            expected.erase(key);
        }
        // Keys go up to 19999, so a probe of 20000 tests the answer NONE.
        const u64 probe = random() % 20001;
        ASSERT_EQ(set.LowerBound(probe), LowerBoundIn(expected, probe)) << "step " << step;
        ASSERT_EQ(set.Last(), expected.empty() ? SortedKeySet::NONE : *expected.rbegin());
    }
    set.Clear();
    EXPECT_EQ(set.LowerBound(0), SortedKeySet::NONE);
}

TEST(FreeBlockIndexTest, OrdersBlocksByLengthThenAddress) {
    FreeBlockIndex index;
    std::set<u64> expected;
    std::mt19937 random(9);
    std::vector<u64> held;
    for (int step = 0; step < 40000; ++step) {
        if (held.empty() || random() % 3 != 0) {
            // Short lengths share bins of one length; long ones share the ordered set.
            const u32 length = random() % 2 == 0 ? 16 + 4 * (random() % 12) : 16 + 4 * (random() % 40000);
            const u32 offset = 4 * (random() % 100000);
            const u64 key = FreeBlockIndex::KeyOf(length, offset);
            // A duplicate (length, offset) pair is skipped, so the index never sees the same block
            // twice.
            if (expected.insert(key).second) {
                index.Insert(length, offset);
                held.push_back(key);
            }
        } else {
            const size_t at = random() % held.size();
            const u64 key = held[at];
            // The chosen key is replaced by the last one, so removal at a random position costs no
            // shifting.
            held[at] = held.back();
            held.pop_back();
            index.Remove(FreeBlockIndex::LengthOf(key), FreeBlockIndex::OffsetOf(key));
            expected.erase(key);
        }
        // Probe lengths need not be multiples of 4 and may exceed every stored length, which
        // covers falling between keys and having nothing above.
        const u64 probe = FreeBlockIndex::KeyOf(16 + random() % 200000, 4 * (random() % 100001));
        ASSERT_EQ(index.LowerBound(probe), LowerBoundIn(expected, probe)) << "step " << step;
        // An empty index must report 0 as its longest length.
        ASSERT_EQ(index.LongestLength(), expected.empty() ? 0u : FreeBlockIndex::LengthOf(*expected.rbegin()));
    }
    ASSERT_TRUE(index.IsUsable());
    index.Clear();
    EXPECT_EQ(index.LowerBound(0), FreeBlockIndex::NONE);
    EXPECT_EQ(index.LongestLength(), 0u);
}

TEST(FreeBlockIndexTest, RemovingWhatIsNotHeldChangesNothing) {
    FreeBlockIndex index;
    index.Insert(64, 128);
    index.Insert(8192, 256);
    // Each removal misses one field of a held block: the offset, the long block's offset, then the
    // length.
    index.Remove(64, 132);
    index.Remove(8192, 0);
    index.Remove(68, 128);
    EXPECT_EQ(index.LowerBound(0), FreeBlockIndex::KeyOf(64, 128));
    // Probing one offset past (64, 128) must skip straight to the 8192-byte block.
    EXPECT_EQ(index.LowerBound(FreeBlockIndex::KeyOf(64, 129)), FreeBlockIndex::KeyOf(8192, 256));
    EXPECT_EQ(index.LongestLength(), 8192u);
}
