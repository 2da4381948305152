#pragma once
#include "Tools/SectionCompression/LzToken.h"

// Splits an area's bytes into literals and matches, greedily: at each position the longest
// earlier match within the window (found through chains of three-byte hashes), cut to a length
// the compressors can code. Matches stay inside the area.
class LzMatchFinder {
public:
    // maxDistance: the largest distance a match may have. maxProbes: how many earlier places
    // with the same hash are tried at each position.
    explicit LzMatchFinder(u32 maxDistance, u32 maxProbes = 48);

    std::vector<LzToken> Parse(const u8* bytes, u32 size) const;
    // Each area of a section by itself; the areas end at the given offsets, rising, the last
    // at the end of the bytes. Empty when the ends are out of order or past the end.
    std::vector<LzArea> ParseAreas(const std::vector<u8>& bytes, const std::vector<u32>& ends) const;

    // The longest length a match may take out of a run of `available` equal bytes (at least 2).
    static u32 CodableLength(u32 available);

private:
    u32 maxDistance;
    u32 maxProbes;
};
