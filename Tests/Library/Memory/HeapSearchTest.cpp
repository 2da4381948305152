/*
 * Runs a Heap and a ReferenceHeap side by side, with the same seeded allocations and frees, and
 * asserts that each returned address matches. Every 2000 steps it also checks integrity and that
 * the live count, total free bytes and largest free block agree. ReferenceHeap keeps its blocks in
 * a std::map keyed by address, so iteration follows address order. Each Alloc stores the request
 * in length, a and o, which Gap, Fits, CanSplit and Split read. The test is parameterized over
 * default alignment, search mode, skew of the heap start and seed.
 */
#include "Library/Memory/Heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// The heap's searches are indexed; these tests hold them to the plain walks they stand for. A
// reference heap, written straight from the rules (first fit, best fit, last fit over the
// address-ordered free list, the split and coalescing rules), runs the same long random traffic
// as a Heap, and every block the Heap hands out must be the one the reference chooses.

namespace {

// The addresses can only agree if these header and minimum-split sizes match the ones the Heap
// uses.
constexpr u32 REF_HEADER = 16;
constexpr u32 REF_MIN_SPLIT = 8;
// Index 1 is H2's: test heaps take their bucket tables from the host.
constexpr u32 SEARCH_TEST_HEAP_INDEX = 1;

using Address = std::uintptr_t;

// For example, RoundUp(37, 32) = (37 + 31) / 32 × 32 = 64. The alignment must not be zero.
Address RoundUp(Address value, Address alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// For example, RoundDown(37, 32) = 32.
Address RoundDown(Address value, Address alignment) {
    return value / alignment * alignment;
}

class ReferenceHeap {
public:
    ReferenceHeap(Address base, u32 size, u32 defaultAlignment, bool findBest)
        : defaultAlignment(defaultAlignment), findBest(findBest) {
        // The heap starts as one free block covering everything from base.
        blocks[base] = Block{size, false, 0};
    }

    // The user address chosen, or 0 for none.
    Address Alloc(u32 allocLength, u32 alignment, u32 offset, bool fromEnd) {
        // For example, 13 becomes (13 + 3) & ~3 = 16.
        length = (allocLength + 3) & ~3u;  // lengths are kept multiples of 4
        a = alignment == 0 ? defaultAlignment : alignment;
        o = offset;
        // A request from the end always takes the last fit, in either mode.
        const auto chosen = fromEnd ? FindLast() : findBest ? FindBestFit() : FindFirst();
        if (chosen == blocks.end()) {
            return 0;
        }
        Address block = chosen->first;
        // A block too tight to split is handed out whole.
        if (CanSplit(chosen->second.length)) {
            block = Split(chosen, fromEnd);
        }
        Block& taken = blocks[block];
        taken.live = true;
        // This is the lowest address past the header at which user + o is aligned. With block
        // 0x1000, o = 4 and a = 32: RoundUp(0x1014, 32) = 0x1020, less 4 gives 0x101C.
        taken.user = RoundUp(block + REF_HEADER + o, a) - o;
        return taken.user;
    }

    void Free(Address user) {
        auto it = blocks.begin();
        // The loop does not stop at the end of the map, so user must be a live address handed out
        // earlier.
        while (it->second.user != user || !it->second.live) {
            ++it;
        }
        it->second.live = false;
        it->second.user = 0;
        // It merges with the next free block first and then with the previous one, so a block
        // between two free neighbours ends up as a single block.
        const auto next = std::next(it);
        if (next != blocks.end() && !next->second.live) {
            it->second.length += next->second.length;
            blocks.erase(next);
        }
        if (it != blocks.begin()) {
            const auto prev = std::prev(it);
            if (!prev->second.live) {
                prev->second.length += it->second.length;
                blocks.erase(it);
            }
        }
    }

    void Statistics(u32& count, u32& totalFree, u32& biggest) const {
        count = 0;
        totalFree = 0;
        biggest = 0;
        for (const auto& [at, block] : blocks) {
            if (block.live) {
                ++count;
            } else {
                totalFree += block.length;
                biggest = std::max(biggest, block.length);
            }
        }
    }

private:
    struct Block {
        u32 length;
        bool live;
        Address user;
    };
    using Blocks = std::map<Address, Block>;

    Address Gap(Address at) const {
        const Address q = at + REF_HEADER;
        // This is the number of bytes between the header's end and the user address. At 0x1000
        // with o = 4 and a = 32, q is 0x1010 and the gap is 0x1020 − 4 − 0x1010 = 12.
        return RoundUp(q + o, a) - o - q;
    }

    bool Fits(const Blocks::iterator& it) const {
        // Signed arithmetic lets a gap larger than the block come out negative instead of wrapping
        // around.
        return !it->second.live &&
               static_cast<i64>(it->second.length) - static_cast<i64>(Gap(it->first)) >=
                   static_cast<i64>(length) + REF_HEADER;
    }

    Blocks::iterator FindFirst() {
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            if (Fits(it)) {
                return it;
            }
        }
        return blocks.end();
    }

    Blocks::iterator FindBestFit() {
        auto best = blocks.end();
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            if (!Fits(it)) {
                continue;
            }
            // An exact fit, where the room after the gap is exactly the request plus a header,
            // ends the search at once.
            if (it->second.length - Gap(it->first) == length + REF_HEADER) {
                return it;
            }
            // Only a strictly smaller length replaces the current best, so among equal lengths the
            // lowest address wins.
            if (best == blocks.end() || it->second.length < best->second.length) {
                best = it;
            }
        }
        return best;
    }

    Blocks::iterator FindLast() {
        auto last = blocks.end();
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            if (Fits(it)) {
                last = it;
            }
        }
        return last;
    }

    bool CanSplit(u32 blockLength) const {
        // For example, a 256-byte block with a request of 200 and alignment 4 gives 256 − 32 − 200
        // − 4 = 20, so it splits. A request of 216 leaves 4 and does not.
        return static_cast<i64>(blockLength) - 2 * REF_HEADER - length - a >= REF_MIN_SPLIT;
    }

    // The address of the part handed out.
    Address Split(const Blocks::iterator& it, bool fromEnd) {
        const Address at = it->first;
        const u32 whole = it->second.length;
        // From the end, the user data ends as high as the alignment allows, with its header just
        // below the split. For example, at = 0, whole = 1024, length = 100, a = 4 and o = 0 gives
        // user 924 and split 908. From the front, the split follows the header, the gap and the
        // data.
        const Address split = fromEnd ? RoundDown(at + whole - length + o, a) - o - REF_HEADER
                                      : at + REF_HEADER + Gap(at) + length;
        it->second.length = static_cast<u32>(split - at);
        // The part above the split becomes its own entry. It is the handed-out part from the end,
        // and the free remainder otherwise.
        blocks[split] = Block{static_cast<u32>(whole - (split - at)), false, 0};
        return fromEnd ? split : at;
    }

    u32 defaultAlignment;
    bool findBest;
    Blocks blocks;
    // The request in progress.
    u32 length = 0;
    u32 a = 0;
    u32 o = 0;
};

struct SearchCase {
    u32 defaultAlignment;
    bool findBest;
    // Bytes from a 32-byte boundary to the heap's start, so alignment gaps vary.
    u32 startSkew;
    u32 seed;
};

// googletest uses this to print the parameter in failure messages.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << (c.findBest ? "best fit" : "first fit") << ", alignment " << c.defaultAlignment << ", skew " << c.startSkew;
}

class HeapSearchTest : public testing::TestWithParam<SearchCase> {};

// Mostly small, with lengths that were freed just before coming back (exact fits), some medium
// and a few large blocks, so the free list holds many equal lengths as well as scattered ones.
u32 RandomLength(std::mt19937& random, const std::vector<u32>& recent) {
    // Out of 100 rolls: 20 repeat a recent length, 5 give 0 to 7, 50 give 1 to 128, 22 give 129 to
    // 4328, and 3 give 4096 to 65535. When recent is empty, the first 20 also fall through to 0 to
    // 7.
    const u32 roll = random() % 100;
    if (roll < 20 && !recent.empty()) {
        return recent[random() % recent.size()];
    }
    if (roll < 25) {
        return random() % 8;  // blocks of a bare header, or nearly
    }
    if (roll < 75) {
        return 1 + random() % 128;
    }
    if (roll < 97) {
        return 129 + random() % 4200;
    }
    return 4096 + random() % 61440;
}

}  // namespace

TEST_P(HeapSearchTest, EveryBlockIsTheOneThePlainSearchesChoose) {
    const SearchCase c = GetParam();
    constexpr u32 HEAP_BYTES = 1 << 20;
    // The extra 32 bytes leave HEAP_BYTES available after any skew.
    u8* const memory = static_cast<u8*>(std::aligned_alloc(32, HEAP_BYTES + 32));
    {
        // The heap lives in this scope, so it is destroyed before its memory is released below.
        Heap heap(SEARCH_TEST_HEAP_INDEX, memory + c.startSkew, HEAP_BYTES, c.defaultAlignment, "Search",
                  Heap::DUMP_NO_CONTENT, c.findBest);
        // The reference takes the Heap's own start and size, so any adjustment the Heap makes to
        // its arena is mirrored.
        const Address base = reinterpret_cast<Address>(heap.GetBufferPtr());
        ReferenceHeap reference(base, heap.GetSize(), c.defaultAlignment, c.findBest);
        std::mt19937 random(c.seed);
        std::vector<Address> live;
        std::vector<u32> recentlyFreed;
        constexpr u32 ALIGNMENTS[] = {0, 4, 8, 32};
        for (int step = 0; step < 40000; ++step) {
            const u32 roll = random() % 100;
            // Phases of growth and shrinking, so the heap fills, fragments and empties again.
            const bool shrinking = (step / 5000) % 2 == 1;
            if (!live.empty() && roll < (shrinking ? 60u : 35u)) {
                const size_t index = random() % live.size();
                const Address user = live[index];
                live[index] = live.back();
                live.pop_back();
                heap.Free(reinterpret_cast<void*>(user));
                reference.Free(user);
                continue;
            }
            const u32 length = RandomLength(random, recentlyFreed);
            const u32 alignment = ALIGNMENTS[random() % 4];
            // The offset is 0 or 4, and one request in four comes from the end.
            const u32 offset = (random() % 2) * 4;
            const bool fromEnd = random() % 4 == 0;
            void* const got =
                fromEnd ? heap.AllocFromEnd(length, alignment, offset) : heap.Alloc(length, alignment, offset);
            const Address expected = reference.Alloc(length, alignment, offset, fromEnd);
            // A failed allocation compares as null against the reference's 0.
            ASSERT_EQ(reinterpret_cast<Address>(got), expected)
                << "step " << step << ": " << length << " bytes, alignment " << alignment << ", offset " << offset
                << (fromEnd ? ", from the end" : "");
            if (got != nullptr) {
                live.push_back(expected);
                recentlyFreed.push_back(length);
                // recentlyFreed holds the lengths of the last 16 successful allocations.
                if (recentlyFreed.size() > 16) {
                    recentlyFreed.erase(recentlyFreed.begin());
                }
            }
            if (step % 2000 == 0) {
                ASSERT_TRUE(heap.CheckIntegrity()) << "step " << step;
                u32 count[2];
                u32 totalFree[2];
                u32 biggest[2];
                heap.GetStatistics(count[0], totalFree[0], biggest[0]);
                reference.Statistics(count[1], totalFree[1], biggest[1]);
                ASSERT_EQ(count[0], count[1]);
                ASSERT_EQ(totalFree[0], totalFree[1]);
                ASSERT_EQ(biggest[0], biggest[1]);
            }
        }
        // Only the Heap is emptied here; the reference is no longer compared.
        for (const Address user : live) {
            heap.Free(reinterpret_cast<void*>(user));
        }
        EXPECT_TRUE(heap.CheckIntegrity());
        u32 count = 0;
        u32 totalFree = 0;
        u32 biggest = 0;
        heap.GetStatistics(count, totalFree, biggest);
        EXPECT_EQ(count, 0u);
        // The largest free block must equal the whole heap, so every block has coalesced back into
        // one.
        EXPECT_EQ(biggest, heap.GetSize());
    }
    std::free(memory);
}

// There are four best-fit cases and one first-fit case, each with a different alignment and skew.
INSTANTIATE_TEST_SUITE_P(Traffic, HeapSearchTest,
                         testing::Values(SearchCase{4, true, 0, 11}, SearchCase{8, true, 4, 22},
                                         SearchCase{4, true, 12, 33}, SearchCase{8, false, 0, 44},
                                         SearchCase{32, true, 8, 55}),
                         [](const testing::TestParamInfo<SearchCase>& info) {
                             const SearchCase& c = info.param;
                             // A name such as BestFitAlign4Skew0 leaves out the seed, so the mode,
                             // alignment and skew together must differ between cases.
                             return std::string(c.findBest ? "BestFit" : "FirstFit") + "Align" +
                                    std::to_string(c.defaultAlignment) + "Skew" + std::to_string(c.startSkew);
                         });
