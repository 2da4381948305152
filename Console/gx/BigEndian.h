#pragma once
#include "Console/os/OSTypes.h"

#include <cstring>

// The console's memory and files are big-endian whatever the host's order, and the values
// need no alignment: these read them byte by byte.
inline u16 ReadBig16(const u8* p) {
    return static_cast<u16>((u32{p[0]} << 8) | p[1]);
}

inline u32 ReadBig32(const u8* p) {
    return (u32{p[0]} << 24) | (u32{p[1]} << 16) | (u32{p[2]} << 8) | p[3];
}

inline f32 ReadBigF32(const u8* p) {
    const u32 bits = ReadBig32(p);
    f32 value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
