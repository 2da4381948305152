#include "Tools/SectionCompression/Oodle0Compressor.h"

#include "Library/Gr2Reader/Oodle0LzDecoder.h"
#include "Tools/SectionCompression/FileWords.h"
#include "Tools/SectionCompression/LzAreaSummary.h"
#include "Tools/SectionCompression/Oodle0LzEncoder.h"

#include <memory>

namespace {

constexpr u32 OODLE0_LITERAL_BOUND = 256;
constexpr u32 OODLE0_HIGH_SHIFT = 2;

}  // namespace

// Works in two passes because the encoder's models open from the headers. The first pass builds
// every area's header from its summary. The second codes all areas into a single arithmetic
// stream. The headers are written first, three words each, then the stream. stored is only filled
// after every area has succeeded, so on false it is left empty.
bool Oodle0Compressor::CompressTokens(const std::vector<LzArea>& areas, bool bigEndian,
                                      std::vector<u8>& stored) const {
    stored.clear();
    std::vector<CompressedAreaHeader> headers;
    for (const LzArea& area : areas) {
        LzAreaSummary summary;
        // The largest window gives high parts 0 to 65535: one more than the alphabet holds.
        if (!summary.Summarize(area, OODLE0_HIGH_SHIFT) || summary.Window() > Oodle0LzDecoder::MAX_WINDOW ||
            summary.HighParts() > Oodle0LzDecoder::MAX_HIGH_DISTANCE_ALPHABET) {
            return false;
        }
        // With fullAlphabets the decoder's largest alphabets are announced. Otherwise the counts
        // the area actually uses are announced.
        const u32 literals = options.fullAlphabets ? Oodle0LzDecoder::MAX_LITERAL_ALPHABET : summary.Literals();
        const u32 highs = options.fullAlphabets ? Oodle0LzDecoder::MAX_HIGH_DISTANCE_ALPHABET : summary.HighParts();
        const u32 lengths = options.fullAlphabets ? LzAreaSummary::FullLengthGroupsWord() : summary.LengthGroupsWord();
        // Word 0 is the literal bound 256 with the window from bit 9. Word 1 is the literal count
        // with the high-part count from bit 9. Word 2 is the packed length groups.
        headers.emplace_back(OODLE0_LITERAL_BOUND | (summary.Window() << 9), literals | (highs << 9), lengths);
    }
    const auto lz = std::make_unique<Oodle0LzEncoder>();
    Oodle0ArithmeticEncoder coder;
    // One coder serves every area, so the areas' codes follow one another in a single stream.
    for (size_t i = 0; i < areas.size(); ++i) {
        lz->Open(headers[i]);
        if (!lz->EncodeArea(coder, areas[i])) {
            return false;
        }
    }
    for (const CompressedAreaHeader& header : headers) {
        for (int word = 0; word < 3; ++word) {
            // Each header word is written in the file's byte order.
            FileWords::Append(stored, header.Word(word), bigEndian);
        }
    }
    for (const u32 word : coder.Finish()) {
        FileWords::Append(stored, word, bigEndian);
    }
    return true;
}
