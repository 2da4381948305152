#pragma once
#include "Library/Gr2Reader/CodedStream.h"

// The bitwise arithmetic decoder of the older compressor: `high`, `low` and `code` are 31-bit
// registers, and the stream is a sequence of 32-bit words whose bits are consumed from bit 0
// upward, each shifted into `code` from the right.
class Oodle0ArithmeticDecoder {
public:
    static constexpr u32 MASK = 0x7fffffff;

    // Starts on the first word of the stream: `code` takes its first 31 bits.
    Oodle0ArithmeticDecoder(const u8* stream, u32 size, bool fileIsByteReversed);

    // Where `code` falls among `total` equal parts of the current range; below total.
    u32 Target(u32 total) const {
        return static_cast<u32>((u64{code - low + 1} * total - 1) / (u64{high} - low + 1));
    }

    // Narrows the range to the symbol [start, start + size) of total and shifts out the bits
    // the range has settled.
    void Remove(u32 start, u32 size, u32 total) {
        const u64 range = u64{high} - low + 1;
        high = low + static_cast<u32>(range * (start + size) / total) - 1;
        low = low + static_cast<u32>(range * start / total);
        Normalize();
    }

    // A value spread evenly below bound (at least 1).
    u32 UniformValue(u32 bound) {
        const u32 value = Target(bound);
        Remove(value, 1, bound);
        return value;
    }

    bool Overran() const { return stream.Overran(); }

private:
    void Normalize();

    // The next count (1 to 31) bits of the stream, the first read the highest.
    u32 NextBits(int count) {
        if (bitCount < count) {
            Refill();
        }
        const u32 taken = static_cast<u32>(bits >> (64 - count));
        bits <<= count;
        bitCount -= count;
        return taken;
    }
    void Refill();

    CodedStream stream;
    bool byteReversed;
    // The bits not yet read, the next one at the top: each word goes in bit-reversed, since its
    // bits are read from bit 0 upward.
    u64 bits = 0;
    int bitCount = 0;
    u32 high = MASK;
    u32 low = 0;
    u32 code = 0;
};
