#pragma once
#include "Console/os/OSTypes.h"

#include <cstring>
#include <vector>

// The console's memory and files are big-endian whatever the host's order. Every reader of
// console data and every writer of it (the tools' included) goes through these: values are
// read and written byte by byte, so they need no alignment and do not depend on the host.

// How a block of data holds its values: as plain host numbers, or in the console's byte order,
// as the graphics library reads vertex and index buffers.
enum ByteOrder {
    BYTEORDER_HOST = 0,
    BYTEORDER_CONSOLE = 1,
};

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

inline void WriteBig16(u8* p, u32 value) {
    p[0] = static_cast<u8>(value >> 8);
    p[1] = static_cast<u8>(value);
}

inline void WriteBig32(u8* p, u32 value) {
    p[0] = static_cast<u8>(value >> 24);
    p[1] = static_cast<u8>(value >> 16);
    p[2] = static_cast<u8>(value >> 8);
    p[3] = static_cast<u8>(value);
}

inline void AppendBig16(std::vector<u8>& out, u32 value) {
    const u8 bytes[2] = {static_cast<u8>(value >> 8), static_cast<u8>(value)};
    out.insert(out.end(), bytes, bytes + 2);
}

inline void AppendBig32(std::vector<u8>& out, u32 value) {
    u8 bytes[4];
    WriteBig32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

// Reverses the byte order of a value held in the other order: little-endian data read on the
// console, and console data held in place on this host.
constexpr u16 FixEndian(u16 value) {
    return __builtin_bswap16(value);
}

constexpr u32 FixEndian(u32 value) {
    return __builtin_bswap32(value);
}
