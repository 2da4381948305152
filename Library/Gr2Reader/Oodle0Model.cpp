/*
 * Keeps an adaptive model's counts in a Fenwick tree over alphabet + 1 slots, the escape at slot
 * 0. Add changes one count and its tree path. SlotAt descends the tree to turn a coder target into
 * a slot. Rescale halves the counts and rebuilds the tree from the plain counts. Learned values
 * take slots in order, so slots 1 to seen are the ones in use.
 */
#include "Library/Gr2Reader/Oodle0Model.h"

#include "Library/Gr2Reader/SlotHalving.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// The escape starts at 3 and a new slot at 2. An escape that halving wipes out comes back at 2
// while values remain to learn. The encoder must use the same counts.
constexpr u32 ESCAPE_START = 3;
constexpr u32 NEW_SLOT_COUNT = 2;
constexpr u32 REVIVED_ESCAPE = 2;

// How the slots would be split into sixteen buckets of 2^shift slots for a quick search: the
// shift that leaves the smallest last bucket. The rescale moves the strongest slot to a bucket
// boundary of this layout, so the layout is part of the format.
struct BucketLayout {
    u32 shift;
    u32 limit;
};

// For 40 slots the buckets are 1 slot (last 25), 2 (last 10), 4 (last 4), 8 (last 8) and more.
// Shift 2 wins with limit 60; under 6 slots answer shift 15 and limit 0.
BucketLayout BestLayout(u32 slots) {
    if (slots < 6) {
        return {15, 0};
    }
    u32 bestShift = 0;
    u32 bestLast = ~0u;
    for (u32 shift = 0; shift < 16; ++shift) {
        const u32 size = 1u << shift;
        const u32 buckets = std::min<u32>(16, (slots + size - 1) / size);
        const u32 last = std::max(size, slots - size * (buckets - 1));
        if (last < bestLast) {
            bestLast = last;
            bestShift = shift;
        }
        // Once one bucket holds every slot, larger buckets only grow the last one.
        if (size > slots) {
            break;
        }
    }
    return {bestShift, 15u << bestShift};
}

}  // namespace

void Oodle0Model::Open(u32 alphabetSize) {
    alphabet = alphabetSize;
    seen = 0;
    counts.assign(alphabetSize + 1, 0);
    values.assign(alphabetSize + 1, 0);
    tree.assign(alphabetSize + 2, 0);
    // The descent's first step is the largest power of two not above the slot count; for an
    // alphabet of 256 it is 256.
    topStep = std::bit_floor(alphabetSize + 1);
    total = 0;
    Add(ESCAPE, ESCAPE_START);
}

u32 Oodle0Model::SlotAt(u32 target, u32& cumulative) const {
    // Descends the tree for the last slot whose cumulative count does not pass the target.
    const u32 size = alphabet + 1;
    u32 position = 0;
    u32 rest = target;
    for (u32 step = topStep; step != 0; step >>= 1) {
        const u32 next = position + step;
        // With the escape at 3 and slot 1 at 2, target 4 stops at position 1 (prefix 3): slot 1,
        // cumulative 3.
        if (next <= size && tree[next] <= rest) {
            position = next;
            rest -= tree[next];
        }
    }
    cumulative = target - rest;
    return position;
}

u32 Oodle0Model::CumulativeOf(u32 slot) const {
    u32 sum = 0;
    // Tree index i holds slot i - 1, so this sums the counts of slots 0 to slot - 1.
    for (u32 i = slot; i != 0; i &= i - 1) {
        sum += tree[i];
    }
    return sum;
}

bool Oodle0Model::AddSlot(u32& slot) {
    // With the whole alphabet learned the escape has no count left, so a coded escape here means a
    // damaged stream.
    if (seen >= alphabet) {
        return false;
    }
    slot = ++seen;
    Add(slot, NEW_SLOT_COUNT);
    if (seen == alphabet) {
        // Retiring the escape gives its share of the range to the learned slots.
        Add(ESCAPE, -static_cast<int>(counts[ESCAPE]));
    }
    return true;
}

void Oodle0Model::Add(u32 slot, int amount) {
    counts[slot] = static_cast<u16>(counts[slot] + amount);
    total += amount;
    const u32 size = alphabet + 1;
    // Tree indices are one above the slot, since slot 0 must have a 1-based node.
    for (u32 i = slot + 1; i <= size; i += i & (0u - i)) {
        tree[i] += amount;
    }
}

void Oodle0Model::Rescale() {
    // The layout is taken from the slot count before halving, escape included.
    const BucketLayout layout = BestLayout(seen + 1);
    counts[ESCAPE] /= 2;
    const SlotHalving::Result halved = SlotHalving::Run(counts, values, seen);
    if (halved.strongestCount != 0) {
        // The front is the bucket boundary at or below seen: shift 2 and seen 37 give 36, and a
        // seen of 60 or more gives the limit. Slot 0 belongs to the escape, so a zero front
        // becomes 1.
        u32 front = seen >= layout.limit ? layout.limit : (seen >> layout.shift) << layout.shift;
        if (front == 0) {
            front = 1;
        }
        if (halved.strongest != front) {
            std::swap(counts[halved.strongest], counts[front]);
            std::swap(values[halved.strongest], values[front]);
        }
    }
    if (seen < alphabet && counts[ESCAPE] == 0) {
        counts[ESCAPE] = REVIVED_ESCAPE;
    }
    // Counts changed everywhere, so the tree is built again rather than updated slot by slot.
    RebuildTree();
}

void Oodle0Model::RebuildTree() {
    const u32 size = alphabet + 1;
    total = 0;
    tree[0] = 0;
    for (u32 i = 1; i <= size; ++i) {
        tree[i] = counts[i - 1];
        total += counts[i - 1];
    }
    // Linear construction: each node, once complete, adds itself into its parent i + lowbit(i), so
    // node 1 feeds node 2 and node 2 feeds node 4.
    for (u32 i = 1; i <= size; ++i) {
        const u32 parent = i + (i & (0u - i));
        if (parent <= size) {
            tree[parent] += tree[i];
        }
    }
}
