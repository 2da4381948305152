#include "Library/Gr2Reader/Oodle0ArithmeticDecoder.h"

namespace {

constexpr u32 HALF = 0x40000000;
constexpr u32 QUARTER = 0x20000000;

}  // namespace

Oodle0ArithmeticDecoder::Oodle0ArithmeticDecoder(const u8* bytes, u32 size, bool fileIsByteReversed)
    : stream(bytes, size), byteReversed(fileIsByteReversed) {
    code = NextBits(31);
}

void Oodle0ArithmeticDecoder::Refill() {
    u32 word = stream.NextWord(byteReversed);
    word = ((word >> 1) & 0x55555555u) | ((word & 0x55555555u) << 1);
    word = ((word >> 2) & 0x33333333u) | ((word & 0x33333333u) << 2);
    word = ((word >> 4) & 0x0f0f0f0fu) | ((word & 0x0f0f0f0fu) << 4);
    bits |= u64{__builtin_bswap32(word)} << (32 - bitCount);
    bitCount += 32;
}

void Oodle0ArithmeticDecoder::Normalize() {
    // The top bits that agree are settled and leave the registers, all at once.
    const u32 differing = (high ^ low) & MASK;
    const int settled = differing == 0 ? 31 : __builtin_clz(differing) - 1;
    if (settled != 0) {
        high = ((high << settled) | ((1u << settled) - 1)) & MASK;
        low = (low << settled) & MASK;
        code = ((code << settled) | NextBits(settled)) & MASK;
    }
    // The range straddles the middle closely: widen it about the middle.
    while ((low & QUARTER) != 0 && (high & QUARTER) == 0) {
        high = (((high - QUARTER) << 1) | 1) & MASK;
        low = ((low - QUARTER) << 1) & MASK;
        code = (((code - QUARTER) << 1) | NextBits(1)) & MASK;
    }
}
