#pragma once
#include "Console/os/OSTypes.h"

// Writes a decoded plane (lines of `width` bytes, `linesize` apart) into the layout of the
// graphics library's 8-bit intensity textures: tiles of 8 x 4 bytes, left to right, then the
// next row of tiles. The plane's sides are padded to whole tiles by repeating its last column
// and line, so that filtering at the picture's edge reads no stray values.
class BinkPlaneWriter {
public:
    static constexpr u32 TILE_WIDTH = 8;
    static constexpr u32 TILE_HEIGHT = 4;

    static u32 PaddedWidth(u32 width) { return (width + TILE_WIDTH - 1) & ~(TILE_WIDTH - 1); }
    static u32 PaddedHeight(u32 height) { return (height + TILE_HEIGHT - 1) & ~(TILE_HEIGHT - 1); }
    static u32 PlaneBytes(u32 width, u32 height) { return PaddedWidth(width) * PaddedHeight(height); }

    static void Write(const u8* source, int linesize, u32 width, u32 height, u8* destination);
};
