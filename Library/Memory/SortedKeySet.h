#pragma once
#include "Console/os/OSTypes.h"

// An ordered set of 64-bit keys for allocator bookkeeping. The keys lie sorted in leaves of up
// to LEAF_CAPACITY, and a sorted table of the leaves' last keys finds the leaf of a key: two
// binary searches and a short move of keys inside one leaf per operation, all in a few cache
// lines. Leaves come from the host allocator; an insertion it cannot serve says so.
class SortedKeySet {
public:
    static constexpr u64 NONE = ~u64{0};

    SortedKeySet();
    ~SortedKeySet();
    SortedKeySet(const SortedKeySet&) = delete;
    SortedKeySet& operator=(const SortedKeySet&) = delete;

    // Forgets every key (and returns the leaves).
    void Clear();
    // False when the host had no memory for it: the key is then not held.
    bool Insert(u64 key);
    // A key that is not held is ignored.
    void Remove(u64 key);

    // The first key at or after key, or NONE.
    u64 LowerBound(u64 key) const;
    // Calls visit(key) for every key at or after first, in order, while it returns true.
    template <typename Visit>
    void VisitFrom(u64 first, Visit visit) const;
    u32 Size() const { return size; }
    // The greatest key, or NONE when empty.
    u64 Last() const { return leafCount == 0 ? NONE : refs[leafCount - 1].lastKey; }

private:
    static constexpr u32 LEAF_CAPACITY = 127;
    // A leaf that falls below this merges with a neighbour when both fit in half a leaf.
    static constexpr u32 LEAF_LOW = LEAF_CAPACITY / 4;

    struct Leaf {
        u32 count;
        u64 keys[LEAF_CAPACITY];
    };
    struct LeafRef {
        u64 lastKey;
        Leaf* leaf;
    };

    // The first leaf whose last key is at or after key; leafCount when none is.
    u32 FindLeaf(u64 key) const;
    static u32 FindInLeaf(const Leaf& leaf, u64 key);
    Leaf* NewLeaf();
    void DropLeaf(Leaf* leaf);
    bool InsertRef(u32 at, Leaf* leaf);
    void RemoveRef(u32 at);
    bool SplitLeaf(u32 at);
    void MergeIfSparse(u32 at);

    LeafRef* refs;
    u32 leafCount;
    u32 refCapacity;
    u32 size;
    // A leaf kept back when one empties: a heap's top block often is its only long block, and
    // taking from it empties and refills the set at every allocation.
    Leaf* spare;
};

template <typename Visit>
void SortedKeySet::VisitFrom(u64 first, Visit visit) const {
    for (u32 at = FindLeaf(first); at < leafCount; ++at) {
        const Leaf& leaf = *refs[at].leaf;
        for (u32 i = FindInLeaf(leaf, first); i < leaf.count; ++i) {
            if (!visit(leaf.keys[i])) {
                return;
            }
        }
    }
}
