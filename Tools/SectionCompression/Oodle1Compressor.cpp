/*
 * Works in two passes, like the older compressor. Every area's header is built from its summary
 * first, then all areas are range-coded into a single byte stream. The headers go out first in the
 * file's byte order, followed by the stream bytes as they are. stored is only filled after every
 * area has succeeded, so on false it is left empty.
 */
#include "Tools/SectionCompression/Oodle1Compressor.h"

#include "Library/Gr2Reader/Oodle1LzDecoder.h"
#include "Tools/SectionCompression/FileWords.h"
#include "Tools/SectionCompression/LzAreaSummary.h"
#include "Tools/SectionCompression/Oodle1LzEncoder.h"

#include <algorithm>
#include <memory>

namespace {

constexpr u32 OODLE1_LITERAL_BOUND = 256;
constexpr u32 OODLE1_HIGH_SHIFT = 10;

}  // namespace

bool Oodle1Compressor::CompressTokens(const std::vector<LzArea>& areas, bool bigEndian,
                                      std::vector<u8>& stored) const {
    stored.clear();
    std::vector<CompressedAreaHeader> headers;
    for (const LzArea& area : areas) {
        LzAreaSummary summary;
        // The high parts here use a shift of 10, so the high-part count stays far smaller than
        // with the older coder's shift of 2.
        if (!summary.Summarize(area, OODLE1_HIGH_SHIFT) || summary.Window() > Oodle1LzDecoder::MAX_WINDOW) {
            return false;
        }
        // The four literal models share one alphabet: the busiest context's. The header holds
        // the high distance alphabet less one.
        const u32 literals =
            options.fullAlphabets ? Oodle1LzDecoder::MAX_LITERAL_ALPHABET : summary.LiteralsInBusiestContext();
        // With fullAlphabets the decoder's largest alphabets are announced. Otherwise the counts
        // the area actually uses are announced.
        const u32 highs = options.fullAlphabets ? Oodle1LzDecoder::MAX_HIGH_DISTANCE_ALPHABET : summary.HighParts();
        const u32 lengths = options.fullAlphabets ? LzAreaSummary::FullLengthGroupsWord() : summary.LengthGroupsWord();
        // Word 0 is the literal bound 256 with the window from bit 9. Word 1 is the literal count
        // with the high alphabet less one from bit 19. The max keeps an area without matches at 0
        // rather than wrapping below zero.
        headers.emplace_back(OODLE1_LITERAL_BOUND | (summary.Window() << 9), literals | ((std::max(highs, 1u) - 1) << 19),
                             lengths);
    }
    const auto lz = std::make_unique<Oodle1LzEncoder>();
    Oodle1RangeEncoder coder;
    // One coder serves every area, so their codes form a single continuous stream.
    for (size_t i = 0; i < areas.size(); ++i) {
        lz->Open(headers[i]);
        if (!lz->EncodeArea(coder, areas[i])) {
            return false;
        }
    }
    for (const CompressedAreaHeader& header : headers) {
        for (int word = 0; word < 3; ++word) {
            FileWords::Append(stored, header.Word(word), bigEndian);
        }
    }
    const std::vector<u8> stream = coder.Finish();
    // The stream is bytes, so it is appended without any byte-order change.
    stored.insert(stored.end(), stream.begin(), stream.end());
    return true;
}
