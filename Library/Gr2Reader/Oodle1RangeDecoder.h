#pragma once
#include "Library/Gr2Reader/CodedStream.h"

#include <algorithm>

// The byte-wise range decoder of the newer compressor. `value` is the coded number less the
// bottom of the range, in 31 bits; bytes enter it offset by one bit, the lowest bit of each
// held back as the spare and put in front of the next byte's upper seven.
class Oodle1RangeDecoder {
public:
    Oodle1RangeDecoder(const u8* stream, u32 size, bool fileIsByteReversed);

    // The part of `1 << bits` equal parts the value falls in; the symbol is then removed with
    // Remove, which uses the step of this lookup.
    u32 LookupBits(u32 bits) {
        Normalize();
        step = range >> bits;
        return std::min(value / step, (1u << bits) - 1);
    }

    void Remove(u32 start, u32 size, u32 total) {
        value -= step * start;
        range = start + size >= total ? range - step * start : step * size;
    }

    // A value spread evenly below bound (at least 1), read and removed at once.
    u32 UniformValue(u32 bound) {
        Normalize();
        return TakeUniform(range / bound, bound);
    }

    // The same over `1 << bits` equal parts of which the first bound are used.
    u32 UniformBitsValue(u32 bits, u32 bound) {
        Normalize();
        return TakeUniform(range >> bits, bound);
    }

    bool Overran() const { return stream.Overran(); }

private:
    static constexpr u32 BOTTOM = 0x800000;

    void Normalize() {
        while (range <= BOTTOM) {
            range <<= 8;
            const u32 byte = stream.NextByte();
            value = (value << 8) | (spare << 7) | (byte >> 1);
            spare = byte & 1;
        }
    }

    u32 TakeUniform(u32 partSize, u32 bound) {
        const u32 picked = std::min(value / partSize, bound - 1);
        value -= partSize * picked;
        range = picked + 1 < bound ? partSize : range - partSize * picked;
        return picked;
    }

    CodedStream stream;
    u32 value = 0;
    u32 range = 0;
    u32 spare = 0;
    u32 step = 1;
};
