#include "Library/Gr2Reader/Oodle0ArithmeticDecoder.h"

namespace {

constexpr u32 HALF = 0x40000000;
constexpr u32 QUARTER = 0x20000000;

}  // namespace

Oodle0ArithmeticDecoder::Oodle0ArithmeticDecoder(const u8* bytes, u32 size, bool fileIsByteReversed)
    : stream(bytes, size), byteReversed(fileIsByteReversed) {
    for (int i = 0; i < 31; ++i) {
        code = (code << 1) | NextBit();
    }
}

void Oodle0ArithmeticDecoder::Normalize() {
    // The top bit agrees: it is settled and leaves the registers.
    while (((high ^ low) & HALF) == 0) {
        high = ((high << 1) | 1) & MASK;
        low = (low << 1) & MASK;
        code = ((code << 1) | NextBit()) & MASK;
    }
    // The range straddles the middle closely: widen it about the middle.
    while ((low & QUARTER) != 0 && (high & QUARTER) == 0) {
        high = (((high - QUARTER) << 1) | 1) & MASK;
        low = ((low - QUARTER) << 1) & MASK;
        code = (((code - QUARTER) << 1) | NextBit()) & MASK;
    }
}
