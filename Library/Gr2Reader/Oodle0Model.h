#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// An adaptive frequency model of the older compressor. Slot 0 is the escape, which announces a
// value not seen before; slot k (k >= 1) holds the k-th value learned. Each slot has a count;
// a slot's share of the range is [cumulative, cumulative + count) of the total, the slots in
// index order. Counts grow as slots are coded, and are halved when the total reaches 16384.
//
// The decoder and the tools' encoder drive the same model, step by step: both must make the
// same changes in the same order. The cumulative counts live in a Fenwick tree, so that a slot
// is found and counted in logarithmic time whatever the alphabet.
class Oodle0Model {
public:
    static constexpr u32 ESCAPE = 0;
    static constexpr u32 RESCALE_TOTAL = 16384;

    // Empties the model for an alphabet of that many values. The storage is kept from one
    // opening to the next, so a model reopened no larger allocates nothing.
    void Open(u32 alphabetSize);

    bool RescaleDue() const { return total >= RESCALE_TOTAL; }
    // Halves the counts, drops the slots that fall to nothing and brings the strongest slot to
    // the front of its bucket.
    void Rescale();

    u32 Total() const { return total; }
    // The slot whose share holds the target (below the total); its cumulative count out.
    u32 SlotAt(u32 target, u32& cumulative) const;
    u32 CumulativeOf(u32 slot) const;
    u32 CountOf(u32 slot) const { return counts[slot]; }
    u32 ValueOf(u32 slot) const { return values[slot]; }
    u32 Seen() const { return seen; }

    // The slot was coded: its count and the total grow by one.
    void Coded(u32 slot) { Add(slot, 1); }
    // After a coded escape: opens the next slot (answered in slot) for the value the caller
    // reads; the escape retires once the whole alphabet is learned. False when it already was.
    bool AddSlot(u32& slot);
    void SetValue(u32 slot, u32 value) { values[slot] = static_cast<u16>(value); }

private:
    void Add(u32 slot, int amount);
    void RebuildTree();

    u32 alphabet = 0;
    u32 seen = 0;
    u32 total = 0;
    u32 topStep = 0;
    std::vector<u16> counts;
    std::vector<u16> values;
    // tree[i] (1-based) sums the counts of slots (i - lowbit(i), i].
    std::vector<u32> tree;
};
