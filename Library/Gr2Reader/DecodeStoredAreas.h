#pragma once
#include "Library/Gr2Reader/StoredSection.h"

#include <memory>

// Checks a compressed section and decodes its areas one after the other with one LZ decoder,
// whose models are reopened from each area's header, and one coder, whose state runs on from
// area to area. The decoder's models are allocated once for the whole section. False, with a
// report, when the section is refused or damaged.
template <class LzDecoder>
bool DecodeStoredAreas(const char* compressor, bool fileIsByteReversed, int storedSize, const void* stored,
                       int areaCount, const int* areaEnds, int outputSize, void* output) {
    StoredSection section;
    if (!section.Open(compressor, fileIsByteReversed, storedSize, stored, areaCount, areaEnds, outputSize, output)) {
        return false;
    }
    const auto lz = std::make_unique<LzDecoder>();
    typename LzDecoder::Coder coder(section.Stream(), section.StreamSize(), fileIsByteReversed);
    for (int area = 0; area < areaCount; ++area) {
        if (!lz->Open(section.Header(area), area) ||
            !lz->DecodeArea(coder, section.Output(), section.AreaStart(area), section.AreaEnd(area))) {
            return false;
        }
    }
    return true;
}
