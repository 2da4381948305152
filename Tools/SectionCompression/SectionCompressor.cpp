/*
 * Splits a byte buffer into LZ tokens grouped by area and hands them to the subclass's
 * CompressTokens. Compress and CompressChunk differ only in the area ends they pass, and
 * CompressAreas clears the output first.
 */
#include "Tools/SectionCompression/SectionCompressor.h"

#include "Tools/SectionCompression/LzMatchFinder.h"

bool SectionCompressor::Compress(const std::vector<u8>& bytes, u32 stop0, u32 stop1, bool bigEndian,
                                 std::vector<u8>& stored) const {
    return CompressAreas(bytes, {stop0, stop1, static_cast<u32>(bytes.size())}, bigEndian, stored);
}

bool SectionCompressor::CompressChunk(const std::vector<u8>& bytes, bool bigEndian, std::vector<u8>& stored) const {
    return CompressAreas(bytes, {static_cast<u32>(bytes.size())}, bigEndian, stored);
}

bool SectionCompressor::CompressAreas(const std::vector<u8>& bytes, const std::vector<u32>& ends, bool bigEndian,
                                      std::vector<u8>& stored) const {
    stored.clear();
    const std::vector<LzArea> areas = LzMatchFinder(options.maxDistance).ParseAreas(bytes, ends);
    // When ParseAreas returns no areas, the result is false, stored stays empty and CompressTokens
    // is never called.
    return !areas.empty() && CompressTokens(areas, bigEndian, stored);
}
