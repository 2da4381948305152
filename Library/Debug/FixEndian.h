#pragma once
#include "Console/os/OSTypes.h"

// Byte order reversal for data written in the other byte order (little-endian file formats
// read on the big-endian console, and the other way round on this host).
constexpr u16 FixEndian(u16 value) {
    return __builtin_bswap16(value);
}

constexpr u32 FixEndian(u32 value) {
    return __builtin_bswap32(value);
}
