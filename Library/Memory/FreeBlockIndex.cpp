/*
 * Maintains the (length, offset) index of a heap's free blocks. Short lengths go into per-length
 * bins of descending offsets, found through a two-level bitmap, and long ones go into the
 * SortedKeySet. Insert and Remove keep bins and bits in step, and the searches read the bits to
 * skip empty bins. A failed host allocation makes GiveUp drop everything and ignore inserts until
 * Clear.
 */
#include "Library/Memory/FreeBlockIndex.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

// This is the capacity of a bin's first array; each growth then doubles it, giving 8, 16, 32 and
// so on.
constexpr u32 BIN_FIRST_CAPACITY = 8;

}  // namespace

FreeBlockIndex::FreeBlockIndex() : bins(nullptr), nonEmpty{}, nonEmptyWords(0), usable(true) {}

FreeBlockIndex::~FreeBlockIndex() {
    ReleaseBins();
}

bool FreeBlockIndex::MakeBins() {
    // calloc leaves every bin with null offsets and zero count and capacity, so a bin's first
    // realloc acts as malloc.
    bins = static_cast<Bin*>(std::calloc(BIN_COUNT, sizeof(Bin)));
    return bins != nullptr;
}

void FreeBlockIndex::ReleaseBins() {
    if (bins != nullptr) {
        for (u32 bin = 0; bin < BIN_COUNT; ++bin) {
            std::free(bins[bin].offsets);
        }
        std::free(bins);
        bins = nullptr;
    }
    std::fill_n(nonEmpty, BIN_WORDS, u64{0});
    nonEmptyWords = 0;
    longer.Clear();
}

void FreeBlockIndex::Clear() {
    // The bins keep their arrays for the blocks to come.
    if (bins != nullptr) {
        for (u32 bin = 0; bin < BIN_COUNT; ++bin) {
            bins[bin].count = 0;
        }
    }
    std::fill_n(nonEmpty, BIN_WORDS, u64{0});
    nonEmptyWords = 0;
    longer.Clear();
    usable = true;
}

void FreeBlockIndex::GiveUp() {
    ReleaseBins();
    usable = false;
}

u32 FreeBlockIndex::CountAbove(const Bin& bin, u32 offset) {
    // Halving without branches: the compiler makes the step a conditional move.
    const u32* base = bin.offsets;
    u32 length = bin.count;
    while (length > 1) {
        const u32 half = length / 2;
        // The search runs over descending offsets: for {40, 30, 20, 10} and 25, base moves past 40
        // and 30 and the result is 2. With an empty bin the loop is skipped and 0 returns without
        // a read.
        base = base[half - 1] > offset ? base + half : base;
        length -= half;
    }
    return static_cast<u32>(base - bin.offsets) + (length == 1 && *base > offset ? 1 : 0);
}

bool FreeBlockIndex::InsertInBin(Bin& bin, u32 offset) {
    if (bin.count == bin.capacity) {
        const u32 capacity = std::max(BIN_FIRST_CAPACITY, bin.capacity * 2);
        u32* const grown = static_cast<u32*>(std::realloc(bin.offsets, capacity * sizeof(u32)));
        if (grown == nullptr) {
            return false;
        }
        bin.offsets = grown;
        bin.capacity = capacity;
    }
    const u32 at = CountAbove(bin, offset);
    // CountAbove counts strictly greater offsets, so the lower ones shift down one slot and the
    // array stays descending.
    std::memmove(bin.offsets + at + 1, bin.offsets + at, (bin.count - at) * sizeof(u32));
    bin.offsets[at] = offset;
    ++bin.count;
    return true;
}

void FreeBlockIndex::RemoveFromBin(Bin& bin, u32 offset) {
    if (bin.count != 0 && bin.offsets[bin.count - 1] == offset) {
        --bin.count;  // the lowest block, the one a best fit takes
        return;
    }
    const u32 at = CountAbove(bin, offset);
    if (at == bin.count || bin.offsets[at] != offset) {
        return;
    }
    --bin.count;
    std::memmove(bin.offsets + at, bin.offsets + at + 1, (bin.count - at) * sizeof(u32));
}

u32 FreeBlockIndex::LowerBoundInBin(const Bin& bin, u32 offset) {
    if (bin.count == 0) {
        return NO_OFFSET;
    }
    if (bin.offsets[bin.count - 1] >= offset) {
        return bin.offsets[bin.count - 1];
    }
    // The offsets at or above the given one (not 0 here) come first.
    const u32 above = CountAbove(bin, offset - 1);
    return above == 0 ? NO_OFFSET : bin.offsets[above - 1];
}

void FreeBlockIndex::UpdateBit(u32 bin) {
    const u32 word = bin / 64;
    const u64 bit = u64{1} << (bin % 64);
    nonEmpty[word] = bins[bin].count != 0 ? nonEmpty[word] | bit : nonEmpty[word] & ~bit;
    // The bitmap has two levels, a bit per bin in nonEmpty and a bit per word in nonEmptyWords,
    // whose 16 words use its low 16 bits.
    nonEmptyWords = nonEmpty[word] != 0 ? nonEmptyWords | 1u << word : nonEmptyWords & ~(1u << word);
}

u32 FreeBlockIndex::NextBin(u32 from) const {
    if (from >= BIN_COUNT) {
        return BIN_COUNT;
    }
    const u32 word = from / 64;
    const u64 here = nonEmpty[word] & (~u64{0} << (from % 64));
    if (here != 0) {
        return word * 64 + static_cast<u32>(std::countr_zero(here));
    }
    const u32 later = word + 1 < 32 ? nonEmptyWords & (~0u << (word + 1)) : 0;
    if (later == 0) {
        return BIN_COUNT;
    }
    const u32 next = static_cast<u32>(std::countr_zero(later));
    return next * 64 + static_cast<u32>(std::countr_zero(nonEmpty[next]));
}

u32 FreeBlockIndex::LastBin() const {
    if (nonEmptyWords == 0) {
        return BIN_COUNT;
    }
    const u32 word = 31 - static_cast<u32>(std::countl_zero(nonEmptyWords));
    return word * 64 + 63 - static_cast<u32>(std::countl_zero(nonEmpty[word]));
}

void FreeBlockIndex::Insert(u32 length, u32 offset) {
    if (!usable) {
        return;
    }
    if (length >= EXACT_LIMIT) {
        if (!longer.Insert(KeyOf(length, offset))) {
            // A long block missing from the set would make searches wrong, so the whole index
            // gives up.
            GiveUp();
        }
        return;
    }
    if ((!HasBins() && !MakeBins()) || !InsertInBin(bins[BinOf(length)], offset)) {
        GiveUp();
        return;
    }
    // A count of 1 means the bin was empty until now, the only time its bit has to change.
    if (bins[BinOf(length)].count == 1) {
        UpdateBit(BinOf(length));
    }
}

void FreeBlockIndex::Remove(u32 length, u32 offset) {
    if (length >= EXACT_LIMIT) {
        longer.Remove(KeyOf(length, offset));
    } else if (HasBins()) {
        Bin& bin = bins[BinOf(length)];
        RemoveFromBin(bin, offset);
        if (bin.count == 0) {
            UpdateBit(BinOf(length));
        }
    }
}

u64 FreeBlockIndex::LowerBound(u64 key) const {
    const u32 length = LengthOf(key);
    if (length < EXACT_LIMIT && HasBins()) {
        // A length between two bins' starts the next bin from its lowest address.
        const u32 bin = BinOf(length + 3);
        const u32 offset = BinLength(bin) == length ? OffsetOf(key) : 0;
        if (bin < BIN_COUNT) {
            const u32 found = LowerBoundInBin(bins[bin], offset);
            if (found != NO_OFFSET) {
                return KeyOf(BinLength(bin), found);
            }
        }
        const u32 next = NextBin(bin + 1);
        if (next < BIN_COUNT) {
            return FirstOfBin(next);
        }
    }
    // Raising a short key to KeyOf(EXACT_LIMIT, 0) starts the set search at its shortest block.
    return longer.LowerBound(std::max(key, KeyOf(EXACT_LIMIT, 0)));
}

u32 FreeBlockIndex::LengthsFrom(u32 minLength) const {
    u32 lengths = longer.Size();
    const u32 first = BinOf(minLength + 3);
    for (u32 word = first / 64; word < BIN_WORDS && first < BIN_COUNT; ++word) {
        const u64 bits = word == first / 64 ? nonEmpty[word] & (~u64{0} << (first % 64)) : nonEmpty[word];
        // Each non-empty bin counts as one length, but every set key counts once even when several
        // share a length.
        lengths += static_cast<u32>(std::popcount(bits));
    }
    return lengths;
}

u32 FreeBlockIndex::LongestLength() const {
    const u64 last = longer.Last();
    // Every set key is longer than any binned length, so the set's last key decides first.
    if (last != NONE) {
        return LengthOf(last);
    }
    const u32 bin = LastBin();
    return bin < BIN_COUNT ? BinLength(bin) : 0;
}
