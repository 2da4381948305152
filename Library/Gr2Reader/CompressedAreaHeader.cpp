/*
 * Reads an area header's three words into host order and checks the literal alphabet, the
 * high-distance alphabet, the largest length alphabet and the window against what a decoder's
 * models hold, reporting the compressor and area when any is too large.
 */
#include "Library/Gr2Reader/CompressedAreaHeader.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/MatchLengths.h"

#include <algorithm>
#include <cstring>

CompressedAreaHeader::CompressedAreaHeader(const u8* bytes, bool fileIsByteReversed) {
    // The twelve bytes are copied into the words before any swap, so the header needs no word
    // alignment in the file.
    std::memcpy(words, bytes, sizeof words);
    if (fileIsByteReversed) {
        for (u32& word : words) {
            word = __builtin_bswap32(word);
        }
    }
}

CompressedAreaHeader::CompressedAreaHeader(u32 word0, u32 word1, u32 word2) : words{word0, word1, word2} {}

u32 CompressedAreaHeader::LengthAlphabet(u32 context) const {
    // Contexts 0-15 in the top byte, down to 48-63 (and 64) in the lowest.
    const u32 group = context < 64 ? context / 16 : 3;
    // Example: context 37 is group 2, so its alphabet is bits 8-15 of the third word; context 64
    // and above fall to group 3, the lowest byte.
    return (words[2] >> (24 - 8 * group)) & 0xff;
}

u32 CompressedAreaHeader::LargestLengthAlphabet() const {
    u32 largest = 0;
    // Contexts 0, 16, 32 and 48 visit each group's byte once.
    for (u32 group = 0; group < 4; ++group) {
        largest = std::max(largest, LengthAlphabet(group * 16));
    }
    return largest;
}

bool CompressedAreaHeader::Fits(const Limits& limits, u32 highDistanceAlphabet, const char* compressor,
                                int area) const {
    // Length alphabets are checked against the length model's fixed symbol count rather than
    // against the caller's limits.
    if (LiteralAlphabet() <= limits.literalAlphabet && highDistanceAlphabet <= limits.highDistanceAlphabet &&
        LargestLengthAlphabet() <= MatchLengths::SYMBOLS && Window() <= limits.window) {
        return true;
    }
    Error("%s area %d: the header (literals %u, high distances %u, lengths up to %u, window %u) asks for more "
          "than the models hold",
          compressor, area, LiteralAlphabet(), highDistanceAlphabet, LargestLengthAlphabet(), Window());
    return false;
}
