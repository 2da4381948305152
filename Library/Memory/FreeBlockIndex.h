#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Memory/SortedKeySet.h"

#include <algorithm>

// The free blocks of one Heap ordered by (length, address), so that a best-fit search looks at
// a few entries instead of walking the whole free list.
//
// A key is a block's length and its offset from the heap's base, packed so that integer order
// is (length, address) order. Every length below EXACT_LIMIT has a bin of its own: the offsets
// of its blocks in descending order, so the lowest address, the one a best fit wants, is the
// last and leaves without moving anything; a bitmap finds the next bin holding anything. Longer
// blocks, few and of scattered lengths, share one ordered key set. Nothing of the index lives in
// the blocks, so it holds blocks of any length (the 16-byte header alone included) and a search
// touches a few cache lines rather than one block after another. Lengths are multiples of 4.
//
// The index's memory comes from the host allocator, never from the heap it indexes. When the
// host has no memory left the index gives up: it says so, and the heap walks its free list
// instead until the next Clear.
class FreeBlockIndex {
public:
    static constexpr u64 NONE = SortedKeySet::NONE;
    static constexpr u32 NO_OFFSET = 0xFFFFFFFFu;

    FreeBlockIndex();
    ~FreeBlockIndex();
    FreeBlockIndex(const FreeBlockIndex&) = delete;
    FreeBlockIndex& operator=(const FreeBlockIndex&) = delete;

    static u64 KeyOf(u32 length, u32 offset) { return static_cast<u64>(length) << 32 | offset; }
    static u32 LengthOf(u64 key) { return static_cast<u32>(key >> 32); }
    static u32 OffsetOf(u64 key) { return static_cast<u32>(key); }

    // Forgets every block and makes the index usable again.
    void Clear();
    void Insert(u32 length, u32 offset);
    // A block that is not held is ignored.
    void Remove(u32 length, u32 offset);

    // False once the host could not give the index the memory it needed.
    bool IsUsable() const { return usable; }
    // The first key at or after the given one, or NONE.
    u64 LowerBound(u64 key) const;
    // Length of the longest block; 0 when there is none (or the index gave up).
    u32 LongestLength() const;
    // The highest offset among the blocks of at least minLength for which fits(length, offset)
    // holds, or NO_OFFSET. Within a length only offsets from the top down are asked until one
    // fits, so a test that passes for every long enough block costs one call per length.
    template <typename Fits>
    u32 HighestFitting(u32 minLength, Fits fits) const;
    // About how many lengths HighestFitting would look at (at least as many).
    u32 LengthsFrom(u32 minLength) const;

private:
    static constexpr u32 EXACT_LIMIT = 4096;
    static constexpr u32 BIN_COUNT = EXACT_LIMIT / 4;
    static constexpr u32 BIN_WORDS = BIN_COUNT / 64;
    // Offsets in descending order, the lowest address last.
    struct Bin {
        u32* offsets;
        u32 count;
        u32 capacity;
    };

    static u32 BinOf(u32 length) { return length / 4; }
    static u32 BinLength(u32 bin) { return bin * 4; }
    static bool InsertInBin(Bin& bin, u32 offset);
    static void RemoveFromBin(Bin& bin, u32 offset);
    // The lowest offset of the bin at or above the given one, or NO_OFFSET.
    static u32 LowerBoundInBin(const Bin& bin, u32 offset);
    // Elements of the bin above the given offset: where it goes or is.
    static u32 CountAbove(const Bin& bin, u32 offset);

    bool HasBins() const { return bins != nullptr; }
    bool MakeBins();
    void ReleaseBins();
    void UpdateBit(u32 bin);
    // The first non-empty bin at or after from; BIN_COUNT when none.
    u32 NextBin(u32 from) const;
    u32 LastBin() const;
    u64 FirstOfBin(u32 bin) const { return KeyOf(BinLength(bin), bins[bin].offsets[bins[bin].count - 1]); }
    void GiveUp();

    Bin* bins;
    u64 nonEmpty[BIN_WORDS];
    // Bit w tells that nonEmpty[w] has a bit set.
    u32 nonEmptyWords;
    SortedKeySet longer;
    bool usable;
};

template <typename Fits>
u32 FreeBlockIndex::HighestFitting(u32 minLength, Fits fits) const {
    u32 highest = NO_OFFSET;
    const auto better = [&highest](u32 offset) { return highest == NO_OFFSET || offset > highest; };
    if (minLength < EXACT_LIMIT && HasBins()) {
        for (u32 bin = NextBin(BinOf(minLength + 3)); bin < BIN_COUNT; bin = NextBin(bin + 1)) {
            const Bin& entries = bins[bin];
            // Descending offsets: stop at the first that fits, or at one no higher than the best.
            for (u32 i = 0; i < entries.count && better(entries.offsets[i]); ++i) {
                if (fits(BinLength(bin), entries.offsets[i])) {
                    highest = entries.offsets[i];
                    break;
                }
            }
        }
    }
    longer.VisitFrom(KeyOf(std::max(minLength, EXACT_LIMIT), 0), [&](u64 key) {
        if (better(OffsetOf(key)) && fits(LengthOf(key), OffsetOf(key))) {
            highest = OffsetOf(key);
        }
        return true;
    });
    return highest;
}
