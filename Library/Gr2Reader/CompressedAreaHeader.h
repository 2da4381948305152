#pragma once
#include "Console/os/OSTypes.h"

// The 12-byte header that opens each area of a compressed section: three words giving the
// literal bound and the window, the alphabet sizes of the literal and distance models, and
// those of the four groups of sixteen length models. Both compressors share the layout but
// for the second word's high bits, which each reads in its own way (see there).
class CompressedAreaHeader {
public:
    static constexpr int SIZE = 12;

    // The header at `bytes`, its words in the file's byte order.
    CompressedAreaHeader(const u8* bytes, bool fileIsByteReversed);
    CompressedAreaHeader(u32 word0, u32 word1, u32 word2);

    // A new literal is read as a uniform value below this (256 for bytes).
    u32 LiteralBound() const { return words[0] & 0x1ff; }
    // The largest match distance the area uses.
    u32 Window() const { return words[0] >> 9; }
    u32 LiteralAlphabet() const { return words[1] & 0x1ff; }
    // The alphabet of the length model of a context 0-64; context 64 shares the last group's.
    u32 LengthAlphabet(u32 context) const;
    // The largest of the four groups' length alphabets.
    u32 LargestLengthAlphabet() const;
    u32 Word(int index) const { return words[index]; }

    // What a decoder's models hold at most.
    struct Limits {
        u32 literalAlphabet;
        u32 highDistanceAlphabet;
        u32 window;
    };
    // False, with a report naming the compressor and the area, when the header asks for more
    // than the limits (or length alphabets over the 65 symbols); highDistanceAlphabet is the
    // header's as the compressor reads it.
    bool Fits(const Limits& limits, u32 highDistanceAlphabet, const char* compressor, int area) const;

private:
    u32 words[3];
};
