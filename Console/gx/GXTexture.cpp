/*
 * Sizes a texture's memory by summing the bytes TexelTile gives each mip level of the format, over
 * levels that halve each side down to 1.
 */
#include "Console/gx/GXTexture.h"
#include "Console/gx/GXRecorder.h"

#include "Console/gx/TexelTile.h"
#include "Console/os/OSFont.h"

#include <algorithm>

// The built-in font hands its sheets over as I4 textures by number.
static_assert(OS_FONT_SHEET_FORMAT_I4 == GX_TF_I4);

u32 GXGetTexBufferSize(u16 width, u16 height, u32 format, GXBool mipmap, u8 maxLod) {
    GX_RECORD(GetTexBufferSize, width, height, format, mipmap, maxLod);
    TexelTile tile;
    if (!TexelTile::Find(format, tile) || width == 0 || height == 0) {
        return 0;
    }
    // maxLod 0 still counts level 0. For 8 x 8 with mipmap and maxLod 4 the levels are 8x8, 4x4,
    // 2x2 and 1x1.
    const u32 levels = mipmap ? std::max<u32>(maxLod, 1) : 1;
    u32 levelWidth = width;
    u32 levelHeight = height;
    // The sum is kept in 64 bits so that it saturates rather than wraps.
    u64 total = 0;
    for (u32 level = 0; level < levels; ++level) {
        total += tile.LevelBytes(levelWidth, levelHeight);
        levelWidth = std::max<u32>(levelWidth / 2, 1);
        levelHeight = std::max<u32>(levelHeight / 2, 1);
    }
    return static_cast<u32>(std::min<u64>(total, 0xFFFFFFFFu));
}
