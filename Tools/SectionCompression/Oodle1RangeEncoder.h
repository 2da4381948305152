#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// The encoding side of the newer compressor's range coder: the same range, split the same way
// before the same lookups; `low` is the bottom of the range in 31 bits, whose top byte leaves
// whenever the decoder takes one in. A carry out of `low` goes back into the bytes written.
class Oodle1RangeEncoder {
public:
    // A symbol [start, start + size) of 1 << bits equal parts.
    void EncodeBits(u32 start, u32 size, u32 bits);
    // A value below bound, spread evenly.
    void EncodeUniform(u32 value, u32 bound);
    // A value below bound among 1 << bits equal parts.
    void EncodeUniformBits(u32 value, u32 bits, u32 bound);

    // Writes `low` whole, so the decoder finds every byte it reads. Answers the stream.
    std::vector<u8> Finish();

private:
    void Normalize();
    void Narrow(u32 step, u32 start, u32 size, u32 total);
    void PutTopByte();

    u32 low = 0;
    u32 range = 0x80000000u;
    std::vector<u8> bytes;
};
