/*
 * Supplies seeded random data and two helpers that call the texture decoder and encoder and check
 * their results with gtest expectations. Decode turns texel data into RGBA8, while Encode turns
 * RGBA8 back into texels and a palette.
 */
#pragma once
#include "Console/gx/GXEnum.h"
#include "Console/gx/GXTexture.h"
#include "Console/gx/TexelDecoder.h"
#include "Tools/Texture/TexelEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Images and texel data for the encoder and decoder tests, from a fixed seed so every run
// sees the same.
class TestRandom {
public:
    explicit TestRandom(std::uint32_t seed) : state(seed) {}

    std::uint32_t Next() {
        // Xorshift step with shifts 13, 17 and 5; a zero state stays zero, so every later value
        // would be 0.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Byte keeps bits 8 to 15 of the next value, Half bits 8 to 23 truncated to 16.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() >> 8); }
    std::uint16_t Half() { return static_cast<std::uint16_t>(Next() >> 8); }

private:
    std::uint32_t state;
};

// The texture decoded to RGBA8; an empty image when the decoder refuses it.
inline std::vector<u8> Decode(const std::vector<u8>& texels, u16 width, u16 height,
                              TexelFormat format, TlutFormat paletteFormat,
                              const std::vector<u8>& palette) {
    std::vector<u8> image(std::size_t{width} * height * 4);
    const bool decoded = TexelDecoder::DecodeToRGBA8(
        texels.data(), static_cast<u32>(texels.size()), width, height,
        GXTexFmt(static_cast<u32>(format)), palette.empty() ? nullptr : palette.data(),
        GXTlutFmt(static_cast<u32>(paletteFormat)), static_cast<u32>(palette.size() / 2),
        image.data());
    EXPECT_TRUE(decoded);
    return decoded ? image : std::vector<u8>{};
}

inline EncodedTexture Encode(const std::vector<u8>& image, u16 width, u16 height,
                             TexelFormat format, TlutFormat paletteFormat) {
    EncodedTexture encoded;
    std::string error;
    EXPECT_TRUE(TexelEncoder::Encode(image, width, height, format, paletteFormat, encoded, error))
        << error;
    // The texels must fill whole tiles, as the console sizes the buffer.
    EXPECT_EQ(encoded.texels.size(),
              GXGetTexBufferSize(width, height, static_cast<u32>(format), GX_FALSE, 0));
    EXPECT_EQ(encoded.palette.size(), std::size_t{encoded.paletteCount} * 2);
    return encoded;
}
