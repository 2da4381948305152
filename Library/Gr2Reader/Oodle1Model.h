#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// An adaptive model of the newer compressor. Slot 0 is the escape; slot k (k >= 1) holds the
// k-th value learned. Symbols are coded against a cumulative table of fixed total 16384 built
// from the counts, rebuilt at growing intervals of the running total; the counts are halved
// once the rebuilds reach the model's rescale limit. Values learned since the last rebuild are
// not in the table yet: they are coded as the escape, a flag and their index among the recent.
//
// The decoder and the tools' encoder drive the same model, step by step: both must make the
// same changes in the same order.
class Oodle1Model {
public:
    static constexpr u32 ESCAPE = 0;
    static constexpr u32 TABLE_BITS = 14;
    static constexpr u32 TABLE_TOTAL = 1u << TABLE_BITS;

    // Empties the model for an alphabet of that many values, the largest of which is given.
    // The storage is kept from one opening to the next.
    void Open(u32 largestValue, u32 alphabetSize);

    bool RebuildDue() const { return total >= nextRebuild; }
    // Rescales when due, then rebuilds the table.
    void Rebuild();

    // The table slot whose share of TABLE_TOTAL holds the target.
    u32 SlotAt(u32 target) const;
    u32 TableStart(u32 slot) const { return table[slot] - TABLE_BASE; }
    u32 TableSize(u32 slot) const { return table[slot + 1] - table[slot]; }

    u32 Seen() const { return seen; }
    u32 TableSeen() const { return tableSeen; }
    u32 ValueOf(u32 slot) const { return values[slot]; }

    // The slot was coded: its count and the total grow by one.
    void Coded(u32 slot) { Add(slot, 1); }
    // After an escape, a value learned since the last rebuild was taken: the slot's count and
    // the total grow by two.
    void RecentTaken(u32 slot) { Add(slot, 2); }
    // After an escape: opens the next slot (answered in slot) for the value the caller reads;
    // the escape retires once the whole alphabet is learned. False when it already was.
    bool AddSlot(u32& slot);
    void SetValue(u32 slot, u32 value) { values[slot] = static_cast<u16>(value); }

private:
    static constexpr u32 TABLE_BASE = 32768;
    static constexpr u32 TABLE_END = TABLE_BASE + TABLE_TOTAL;

    void Add(u32 slot, u32 amount) {
        counts[slot] = static_cast<u16>(counts[slot] + amount);
        total += amount;
    }
    void Rescale();
    void UpdateTable();

    u32 alphabet = 0;
    u32 seen = 0;
    u32 tableSeen = 0;
    u32 total = 0;
    u32 nextRebuild = 0;
    u32 interval = 0;
    u32 largestInterval = 0;
    u32 rescaleLimit = 0;
    std::vector<u16> counts;
    std::vector<u16> values;
    // TABLE_BASE plus the cumulative share of each slot; entry tableSeen + 1 is TABLE_END.
    std::vector<u32> table;
};
