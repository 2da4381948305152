/*
 * Checks a compressed section's sizes and area ends once, then keeps the pointers and sizes that
 * Header, Stream and the area bounds read without further checks.
 */
#include "Library/Gr2Reader/StoredSection.h"

#include "Library/Debug/Debug.h"

bool StoredSection::Open(const char* compressor, bool fileIsByteReversed, int storedSize, const void* stored,
                         int count, const int* areaEnds, int outputSize, void* out) {
    // The headers sit at the front, SIZE bytes each; fewer stored bytes would put Stream and
    // StreamSize past the data.
    if (storedSize < count * CompressedAreaHeader::SIZE || stored == nullptr) {
        Error("%s: %d stored bytes cannot hold the headers of %d areas", compressor, storedSize, count);
        return false;
    }
    if (outputSize < 0 || (outputSize > 0 && out == nullptr)) {
        Error("%s: no room for an output of %d bytes", compressor, outputSize);
        return false;
    }
    int previous = 0;
    for (int area = 0; area < count; ++area) {
        // Ends may not decrease or pass the output, so area k spans AreaStart(k) to AreaEnd(k);
        // ends 10, 10, 40 give an empty second area.
        if (areaEnds[area] < previous || areaEnds[area] > outputSize) {
            Error("%s: area %d ends at %d, outside [%d, %d]", compressor, area, areaEnds[area], previous, outputSize);
            return false;
        }
        previous = areaEnds[area];
        ends[area] = static_cast<u32>(areaEnds[area]);
    }
    bytes = static_cast<const u8*>(stored);
    size = static_cast<u32>(storedSize);
    byteReversed = fileIsByteReversed;
    areaCount = count;
    output = static_cast<u8*>(out);
    return true;
}

CompressedAreaHeader StoredSection::Header(int area) const {
    return CompressedAreaHeader(bytes + area * CompressedAreaHeader::SIZE, byteReversed);
}
