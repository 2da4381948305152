/*
 * Arithmetic encoder over a 31-bit interval [low, high]. Encode narrows the interval to the
 * symbol's share. Once the top bits of both ends agree, that bit is written. An interval
 * straddling the middle is rescaled, and its bit is deferred until the next settled bit decides
 * it. Finish flushes low, and the bits are packed least-significant first into words.
 */
#include "Tools/SectionCompression/Oodle0ArithmeticEncoder.h"

namespace {

constexpr u32 MASK = 0x7fffffff;
constexpr u32 HALF = 0x40000000;
constexpr u32 QUARTER = 0x20000000;

}  // namespace

void Oodle0ArithmeticEncoder::Encode(u32 start, u32 size, u32 total) {
    // The range is computed in 64 bits so that range * (start + size) cannot overflow. For
    // example, with low 0, high 0x7fffffff, start 0, size 1 and total 2, high becomes 0x3fffffff.
    const u64 range = u64{high} - low + 1;
    high = low + static_cast<u32>(range * (start + size) / total) - 1;
    low = low + static_cast<u32>(range * start / total);
    // Bit 30 agrees in both ends, so it is settled. In the example it is 0, and after shifting
    // high returns to 0x7fffffff.
    while (((high ^ low) & HALF) == 0) {
        PutBitAndDeferred(low >> 30);
        high = ((high << 1) | 1) & MASK;
        low = (low << 1) & MASK;
    }
    // Here low is in the second quarter and high in the third. The interval is expanded about the
    // middle, and an opposite bit is owed to whichever side is settled next.
    while ((low & QUARTER) != 0 && (high & QUARTER) == 0) {
        ++deferred;
        high = (((high - QUARTER) << 1) | 1) & MASK;
        low = ((low - QUARTER) << 1) & MASK;
    }
}

std::vector<u32> Oodle0ArithmeticEncoder::Finish() {
    // The top bit of low goes out with any deferred bits, then the remaining 30 bits, so all 31
    // bits of low are written.
    PutBitAndDeferred(low >> 30);
    for (int bit = 29; bit >= 0; --bit) {
        PutBit((low >> bit) & 1);
    }
    return words;
}

void Oodle0ArithmeticEncoder::PutBitAndDeferred(u32 bit) {
    PutBit(bit);
    for (; deferred != 0; --deferred) {
        PutBit(bit ^ 1);
    }
}

void Oodle0ArithmeticEncoder::PutBit(u32 bit) {
    // A new word is started every 32 bits.
    if (bitCount % 32 == 0) {
        words.push_back(0);
    }
    words.back() |= bit << (bitCount % 32);
    ++bitCount;
}
