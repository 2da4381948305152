#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"

// A compressed section as handed to a decompressor, checked: the stored bytes open with one
// header per area, the coded stream follows; the areas tile the output one after the other.
class StoredSection {
public:
    static constexpr int MAX_AREAS = 3;

    // False, with a report naming the compressor, when a size is negative, a pointer is missing
    // for bytes it should hold, the area ends fall out of order or past the output's size, or
    // the stored bytes are too short for the headers.
    bool Open(const char* compressor, bool fileIsByteReversed, int storedSize, const void* stored, int areaCount,
              const int* areaEnds, int outputSize, void* output);

    int AreaCount() const { return areaCount; }
    u32 AreaStart(int area) const { return area == 0 ? 0 : ends[area - 1]; }
    u32 AreaEnd(int area) const { return ends[area]; }
    CompressedAreaHeader Header(int area) const;
    const u8* Stream() const { return bytes + areaCount * CompressedAreaHeader::SIZE; }
    u32 StreamSize() const { return size - areaCount * CompressedAreaHeader::SIZE; }
    u8* Output() const { return output; }

private:
    const u8* bytes = nullptr;
    u32 size = 0;
    bool byteReversed = false;
    int areaCount = 0;
    u32 ends[MAX_AREAS] = {};
    u8* output = nullptr;
};
