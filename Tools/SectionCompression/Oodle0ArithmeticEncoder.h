#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// The encoding side of the older compressor's arithmetic coder: the same 31-bit `high` and
// `low`, narrowed the same way; each settled top bit is written, and a range closing in on the
// middle defers its bits until the side is known. Bits fill 32-bit words from bit 0 upward.
class Oodle0ArithmeticEncoder {
public:
    void Encode(u32 start, u32 size, u32 total);
    void EncodeUniform(u32 value, u32 bound) { Encode(value, 1, bound); }

    // Writes `low` whole as the final bits, so that the decoder, which reads 31 bits ahead of
    // the range, finds every bit it reads in the stream. Answers the words.
    std::vector<u32> Finish();

private:
    void PutBitAndDeferred(u32 bit);
    void PutBit(u32 bit);

    u32 high = 0x7fffffff;
    u32 low = 0;
    u32 deferred = 0;
    std::vector<u32> words;
    u32 bitCount = 0;
};
