/*
 * Range encoder with a 31-bit low and a range that starts at 2^31. Each encode first normalizes,
 * emitting low's top byte while the range is at most 2^23. It then narrows the range to the
 * symbol's share. A carry out of low is added back into the bytes already written, and Finish
 * flushes low as four bytes.
 */
#include "Tools/SectionCompression/Oodle1RangeEncoder.h"

namespace {

constexpr u32 MASK = 0x7fffffff;
constexpr u32 CARRY = 0x80000000u;
constexpr u32 BOTTOM = 0x800000;

}  // namespace

void Oodle1RangeEncoder::EncodeBits(u32 start, u32 size, u32 bits) {
    Normalize();
    // The step is range divided by 2^bits. For example, start 3, size 1 and bits 2 from the
    // initial range give step 0x20000000, low 0x60000000 and range 0x20000000.
    Narrow(range >> bits, start, size, 1u << bits);
}

void Oodle1RangeEncoder::EncodeUniform(u32 value, u32 bound) {
    Normalize();
    Narrow(range / bound, value, 1, bound);
}

void Oodle1RangeEncoder::EncodeUniformBits(u32 value, u32 bits, u32 bound) {
    Normalize();
    // The step is a power-of-two share of the range, while the bound limits which parts a value
    // can take.
    Narrow(range >> bits, value, 1, bound);
}

std::vector<u8> Oodle1RangeEncoder::Finish() {
    // Four bytes cover all 31 bits of low.
    for (int i = 0; i < 4; ++i) {
        PutTopByte();
    }
    return bytes;
}

void Oodle1RangeEncoder::Normalize() {
    while (range <= BOTTOM) {
        PutTopByte();
        range <<= 8;
    }
}

void Oodle1RangeEncoder::Narrow(u32 step, u32 start, u32 size, u32 total) {
    low += step * start;
    // The last symbol takes everything above its start, including what truncating the step leaves
    // over. Any other symbol takes step * size.
    range = start + size >= total ? range - step * start : step * size;
    if ((low & CARRY) != 0) {
        // The range never reaches past the first byte's top, so some written byte takes it.
        low &= MASK;
        // Bytes that wrap to 0 pass the carry further back. The loop stops at the first byte that
        // does not wrap.
        for (auto byte = bytes.rbegin(); byte != bytes.rend() && ++*byte == 0; ++byte) {
        }
    }
}

void Oodle1RangeEncoder::PutTopByte() {
    // Bits 23 to 30 are the top byte of the 31-bit low.
    bytes.push_back(static_cast<u8>(low >> 23));
    low = (low << 8) & MASK;
}
