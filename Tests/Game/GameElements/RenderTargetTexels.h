#pragma once
#include "Console/gx/DCache.h"
#include "Console/gx/GXTexture.h"
#include "Console/gx/TexelDecoder.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/wii/TextureHandle.h"

#include <gtest/gtest.h>

#include <vector>

// The texels of a square picture captured in the 16-bit format with alpha, RGBA8, rows top
// first, for the tests that look at what a capture drew.
inline std::vector<u8> RenderTargetTexels(const RenderTarget& picture) {
    const u16 side = static_cast<u16>(picture.GetWidth());
    const auto* const handle = static_cast<const TextureHandle*>(picture.GetTexture()->GetHandle());
    std::vector<u8> rgba(size_t(side) * side * 4);
    const u32 size = GXGetTexBufferSize(side, side, GX_TF_RGB5A3, GX_FALSE, 0);
    // The device's copies stay on the GPU until the CPU asks for their bytes.
    DCInvalidateRange(handle->buffer, size);
    EXPECT_TRUE(TexelDecoder::DecodeToRGBA8(handle->buffer, size, side, side, GX_TF_RGB5A3, rgba.data()));
    return rgba;
}
