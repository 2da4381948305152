/*
 * Turns bytes into greedy LZ tokens. Each position's earlier occurrences with the same three-byte
 * hash are kept in a chain: heads holds the newest position per hash, and previous links each
 * position to the one before it. Parse probes that chain for the longest match within maxDistance,
 * shortens it with CodableLength, and adds every consumed position to the chains. ParseAreas runs
 * Parse on each area's slice separately, so no match reaches across areas.
 */
#include "Tools/SectionCompression/LzMatchFinder.h"

#include "Library/Gr2Reader/MatchLengths.h"

#include <algorithm>

namespace {

constexpr u32 HASH_BITS = 16;
constexpr u32 MIN_MATCH = 3;
constexpr s32 NONE = -1;

// Mixes the next three bytes into a HASH_BITS-bit index, taken from the top bits of the product.
// The caller must ensure three bytes remain.
u32 HashAt(const u8* p) {
    const u32 key = (u32{p[0]} << 16) | (u32{p[1]} << 8) | p[2];
    return (key * 2654435761u) >> (32 - HASH_BITS);
}

}  // namespace

LzMatchFinder::LzMatchFinder(u32 maxDistance, u32 maxProbes) : maxDistance(maxDistance), maxProbes(maxProbes) {}

// The long lengths are searched from the top symbol down, and the first one no larger than
// available is taken. Below every long length, the run is capped at the last short symbol's
// length.
u32 LzMatchFinder::CodableLength(u32 available) {
    // The short lengths run to the last short symbol's; beyond them only the long ones.
    for (u32 symbol = MatchLengths::SYMBOLS - 1; symbol > MatchLengths::LAST_SHORT_SYMBOL; --symbol) {
        if (available >= MatchLengths::LengthOf(symbol)) {
            return MatchLengths::LengthOf(symbol);
        }
    }
    return std::min(available, MatchLengths::LengthOf(MatchLengths::LAST_SHORT_SYMBOL));
}

std::vector<LzToken> LzMatchFinder::Parse(const u8* bytes, u32 size) const {
    std::vector<LzToken> tokens;
    std::vector<s32> heads(1u << HASH_BITS, NONE);
    std::vector<s32> previous(size, NONE);
    // Only positions with three bytes left are hashed, so the chains never point at a position
    // HashAt could not read.
    auto insert = [&](u32 position) {
        if (position + MIN_MATCH <= size) {
            const u32 hash = HashAt(bytes + position);
            previous[position] = heads[hash];
            heads[hash] = static_cast<s32>(position);
        }
    };
    u32 position = 0;
    while (position < size) {
        u32 bestLength = 0;
        u32 bestDistance = 0;
        if (position + MIN_MATCH <= size) {
            const u32 longest = std::min(size - position, MatchLengths::LONGEST);
            // The chain runs from newest to oldest, so distances only grow as it is followed.
            s32 candidate = heads[HashAt(bytes + position)];
            for (u32 probe = 0; probe < maxProbes && candidate != NONE; ++probe) {
                const u32 distance = position - static_cast<u32>(candidate);
                // Every later candidate is farther still, so the probing stops here.
                if (distance > maxDistance) {
                    break;
                }
                u32 length = 0;
                // The compare may run into bytes at or after position, which gives an overlapping
                // match. It stays inside the input because longest is capped by the bytes
                // remaining.
                while (length < longest && bytes[candidate + length] == bytes[position + length]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                }
                candidate = previous[static_cast<u32>(candidate)];
            }
        }
        // A match shorter than MIN_MATCH becomes a literal. So does a codable length of 1.
        const u32 step = bestLength >= MIN_MATCH ? CodableLength(bestLength) : 1;
        tokens.push_back(step > 1 ? LzToken::Match(step, bestDistance) : LzToken::Literal(bytes[position]));
        // Every consumed position goes into the chains, including those inside a match, so later
        // positions can match against them.
        for (u32 i = 0; i < step; ++i) {
            insert(position + i);
        }
        position += step;
    }
    return tokens;
}

std::vector<LzArea> LzMatchFinder::ParseAreas(const std::vector<u8>& bytes, const std::vector<u32>& ends) const {
    std::vector<LzArea> areas;
    u32 start = 0;
    for (const u32 end : ends) {
        // The ends must rise and stay within the bytes. Otherwise nothing is returned, not even
        // the areas already parsed.
        if (end < start || end > bytes.size()) {
            return {};
        }
        areas.push_back({start, Parse(bytes.data() + start, end - start)});
        start = end;
    }
    return areas;
}
