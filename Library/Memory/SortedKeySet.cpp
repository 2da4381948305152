/*
 * Keeps the keys sorted in leaves of up to 127, indexed by a growable array of (last key, leaf)
 * pairs in key order. Insert and Remove pick a leaf by its last key and then work inside it. A
 * full leaf splits before an insertion, an emptied leaf is dropped, and a thin one merges with a
 * neighbour.
 */
#include "Library/Memory/SortedKeySet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The number of values below key in a sorted run, by halving without branches: the compiler
// turns the step into a conditional move, and the search costs no mispredictions.
template <typename T, typename Value>
u32 CountBelow(const T* values, u32 count, u64 key, Value value) {
    const T* base = values;
    u32 length = count;
    while (length > 1) {
        const u32 half = length / 2;
        base = value(base[half - 1]) < key ? base + half : base;
        length -= half;
    }
    // Example: with values 2, 5, 9 and key 6, base moves past 2 and then past 5, leaving length 1
    // at 9. Since 9 is not below 6, the count is 2. A count of 0 returns 0.
    return static_cast<u32>(base - values) + (length == 1 && value(*base) < key ? 1 : 0);
}

}  // namespace

SortedKeySet::SortedKeySet() : refs(nullptr), leafCount(0), refCapacity(0), size(0), spare(nullptr) {}

SortedKeySet::~SortedKeySet() {
    Clear();
    std::free(spare);
    std::free(refs);
}

void SortedKeySet::Clear() {
    for (u32 i = 0; i < leafCount; ++i) {
        DropLeaf(refs[i].leaf);
    }
    leafCount = 0;
    size = 0;
}

SortedKeySet::Leaf* SortedKeySet::NewLeaf() {
    // The leaf comes back uninitialized, so callers set count. A malloc failure gives null.
    Leaf* const leaf = spare != nullptr ? spare : static_cast<Leaf*>(std::malloc(sizeof(Leaf)));
    spare = nullptr;
    return leaf;
}

void SortedKeySet::DropLeaf(Leaf* leaf) {
    if (spare == nullptr) {
        spare = leaf;
    } else {
        std::free(leaf);
    }
}

u32 SortedKeySet::FindLeaf(u64 key) const {
    return CountBelow(refs, leafCount, key, [](const LeafRef& ref) { return ref.lastKey; });
}

u32 SortedKeySet::FindInLeaf(const Leaf& leaf, u64 key) {
    return CountBelow(leaf.keys, leaf.count, key, [](u64 k) { return k; });
}

bool SortedKeySet::InsertRef(u32 at, Leaf* leaf) {
    if (leafCount == refCapacity) {
        // Capacity grows to 16 refs, then doubles. On a failed realloc, refs and capacity stay as
        // they were.
        const u32 capacity = std::max(16u, refCapacity * 2);
        LeafRef* const grown = static_cast<LeafRef*>(std::realloc(refs, capacity * sizeof(LeafRef)));
        if (grown == nullptr) {
            return false;
        }
        refs = grown;
        refCapacity = capacity;
    }
    std::memmove(refs + at + 1, refs + at, (leafCount - at) * sizeof(LeafRef));
    refs[at] = LeafRef{leaf->keys[leaf->count - 1], leaf};
    ++leafCount;
    return true;
}

void SortedKeySet::RemoveRef(u32 at) {
    DropLeaf(refs[at].leaf);
    std::memmove(refs + at, refs + at + 1, (leafCount - at - 1) * sizeof(LeafRef));
    --leafCount;
}

// The upper half of a full leaf moves to a new leaf right after it.
bool SortedKeySet::SplitLeaf(u32 at) {
    Leaf* const upper = NewLeaf();
    if (upper == nullptr) {
        return false;
    }
    Leaf* const lower = refs[at].leaf;
    // A full leaf of 127 keeps 63 keys and moves 64.
    const u32 keep = lower->count / 2;
    upper->count = lower->count - keep;
    std::memcpy(upper->keys, lower->keys + keep, upper->count * sizeof(u64));
    if (!InsertRef(at + 1, upper)) {
        DropLeaf(upper);
        return false;
    }
    // The lower leaf is cut only once the new ref is in, so a failure leaves it whole.
    lower->count = keep;
    refs[at].lastKey = lower->keys[keep - 1];
    return true;
}

bool SortedKeySet::Insert(u64 key) {
    if (leafCount == 0) {
        Leaf* const first = NewLeaf();
        if (first == nullptr) {
            return false;
        }
        first->count = 1;
        first->keys[0] = key;
        if (!InsertRef(0, first)) {
            DropLeaf(first);
            return false;
        }
        size = 1;
        return true;
    }
    // A key above every last key makes FindLeaf return leafCount, so it goes to the last leaf.
    u32 at = std::min(FindLeaf(key), leafCount - 1);
    if (refs[at].leaf->count == LEAF_CAPACITY) {
        if (!SplitLeaf(at)) {
            return false;
        }
        // After the split, a key above the lower leaf's new last key belongs in the upper leaf.
        if (key > refs[at].lastKey) {
            ++at;
        }
    }
    Leaf& leaf = *refs[at].leaf;
    const u32 position = FindInLeaf(leaf, key);
    std::memmove(leaf.keys + position + 1, leaf.keys + position, (leaf.count - position) * sizeof(u64));
    leaf.keys[position] = key;
    ++leaf.count;
    ++size;
    refs[at].lastKey = leaf.keys[leaf.count - 1];
    return true;
}

void SortedKeySet::Remove(u64 key) {
    const u32 at = FindLeaf(key);
    // leafCount here means the key is above every key held; this also covers an empty set.
    if (at == leafCount) {
        return;
    }
    Leaf& leaf = *refs[at].leaf;
    const u32 position = FindInLeaf(leaf, key);
    if (position == leaf.count || leaf.keys[position] != key) {
        return;
    }
    --leaf.count;
    --size;
    std::memmove(leaf.keys + position, leaf.keys + position + 1, (leaf.count - position) * sizeof(u64));
    if (leaf.count == 0) {
        // An empty leaf has no last key, so its ref is removed instead of merged.
        RemoveRef(at);
        return;
    }
    refs[at].lastKey = leaf.keys[leaf.count - 1];
    MergeIfSparse(at);
}

// Keeps the leaves from thinning out, so the table of leaves stays short.
void SortedKeySet::MergeIfSparse(u32 at) {
    // LEAF_LOW is 31, and the right neighbour is tried before the left. A leaf of 30 beside a
    // right leaf of 40 stays apart, since 70 > 63. With a left leaf of 20, the total is 50 <= 63,
    // so its keys are appended to the left leaf in order.
    if (refs[at].leaf->count >= LEAF_LOW) {
        return;
    }
    for (const u32 lower : {at, at - 1}) {
        if (lower >= leafCount || lower + 1 >= leafCount) {
            continue;  // no right neighbour, or at - 1 wrapped at the first leaf
        }
        Leaf& into = *refs[lower].leaf;
        const Leaf& from = *refs[lower + 1].leaf;
        if (into.count + from.count > LEAF_CAPACITY / 2) {
            continue;
        }
        std::memcpy(into.keys + into.count, from.keys, from.count * sizeof(u64));
        into.count += from.count;
        refs[lower].lastKey = into.keys[into.count - 1];
        RemoveRef(lower + 1);
        return;
    }
}

u64 SortedKeySet::LowerBound(u64 key) const {
    const u32 at = FindLeaf(key);
    if (at == leafCount) {
        return NONE;
    }
    // The leaf's last key is at or after key, so the leaf holds the answer.
    const Leaf& leaf = *refs[at].leaf;
    return leaf.keys[FindInLeaf(leaf, key)];
}
