#pragma once
#include "Console/os/OSTypes.h"

#include <cstring>

// 16-bit half-precision floats: 1 sign bit, 5 exponent bits, 10 mantissa bits.
namespace Real16 {

inline f32 ToReal32(u16 half) {
    const u32 sign = u32{half & 0x8000u} << 16;
    const u32 exponent = (half >> 10) & 0x1F;
    u32 mantissa = half & 0x3FF;
    u32 bits;
    if (exponent == 0x1F) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else if (exponent != 0) {
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    } else if (mantissa == 0) {
        bits = sign;
    } else {
        // A subnormal half is a normal float.
        int shift = 0;
        while ((mantissa & 0x400) == 0) {
            mantissa <<= 1;
            ++shift;
        }
        bits = sign | (static_cast<u32>(113 - shift) << 23) | ((mantissa & 0x3FF) << 13);
    }
    f32 value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Rounded to the nearest half, ties to even; beyond the range to infinity.
inline u16 FromReal32(f32 value) {
    u32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    const u16 sign = static_cast<u16>((bits >> 16) & 0x8000u);
    const u32 exponent = (bits >> 23) & 0xFF;
    const u32 mantissa = bits & 0x7FFFFF;
    if (exponent == 0xFF) {
        return static_cast<u16>(sign | 0x7C00u | (mantissa != 0 ? 0x200u : 0u));
    }
    const int e = static_cast<int>(exponent) - 127 + 15;
    if (e >= 0x1F) {
        return static_cast<u16>(sign | 0x7C00u);
    }
    if (e <= 0) {
        if (e < -10) {
            return sign;
        }
        const u32 full = mantissa | 0x800000u;
        const int shift = 14 - e;
        u32 half = full >> shift;
        const u32 rest = full & ((1u << shift) - 1);
        const u32 middle = 1u << (shift - 1);
        if (rest > middle || (rest == middle && (half & 1u))) {
            ++half;
        }
        return static_cast<u16>(sign | half);
    }
    u32 half = (static_cast<u32>(e) << 10) | (mantissa >> 13);
    const u32 rest = mantissa & 0x1FFF;
    if (rest > 0x1000 || (rest == 0x1000 && (half & 1u))) {
        ++half;  // may carry into the exponent, up to infinity: still correct
    }
    return static_cast<u16>(sign | half);
}

}  // namespace Real16
