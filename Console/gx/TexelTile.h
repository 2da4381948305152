#pragma once
#include "Console/os/OSTypes.h"

// The tile of a texel format: a texture is stored tile by tile, left to right then top to
// bottom, its sides padded to whole tiles. Every tile is 32 bytes, except RGBA8's 64.
struct TexelTile {
    u32 width = 0;   // in texels
    u32 height = 0;  // in texels
    u32 bytes = 0;

    // False, with the tile left as it was, for a number that names no texel format.
    static bool Find(u32 format, TexelTile& tile);

    u32 ColumnsFor(u32 textureWidth) const { return (textureWidth + width - 1) / width; }
    u32 RowsFor(u32 textureHeight) const { return (textureHeight + height - 1) / height; }
    // The bytes of one level of textureWidth x textureHeight texels.
    u64 LevelBytes(u32 textureWidth, u32 textureHeight) const {
        return u64{ColumnsFor(textureWidth)} * RowsFor(textureHeight) * bytes;
    }
};
