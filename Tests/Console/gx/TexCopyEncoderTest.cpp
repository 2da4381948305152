#include "Console/gx/GXCopyTex.h"
#include "Console/gx/TexCopyEncoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture whose every pixel is the same colour.
std::vector<u8> Solid(u32 width, u32 height, u8 r, u8 g, u8 b, u8 a) {
    std::vector<u8> rgba;
    for (u32 i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return rgba;
}

struct SolidCase {
    const char* name;
    u32 format;
    u32 size;         // bytes of one tile
    u8 expected[4];   // the first bytes of the tile
};

class TexCopyEncoderSolid : public testing::TestWithParam<SolidCase> {};

TEST_P(TexCopyEncoderSolid, EncodesOneTileOfTheFormat) {
    // A 4 x 4 texture: in the 8 x 8 tiles of I4 the texels beyond its width are 0.
    const SolidCase c = GetParam();
    const std::vector<u8> picture = Solid(8, 8, 0xF8, 0x44, 0x21, 0x80);
    std::vector<u8> out(c.size, 0xCD);
    ASSERT_TRUE(TexCopyEncoder::Encode(picture.data(), 8, 8, false, c.format, 4, 4, out.data(), c.size));
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i], c.expected[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TexCopyEncoderSolid,
    testing::Values(SolidCase{"RGBA8", GX_TF_RGBA8, 64, {0x80, 0xF8, 0x80, 0xF8}},
                    // R5 = 31, G6 = 17, B5 = 4: 0xFA24.
                    SolidCase{"RGB565", GX_TF_RGB565, 32, {0xFA, 0x24, 0xFA, 0x24}},
                    // Alpha 0x80 keeps 4 of 7: A3 = 4, R4 = 15, G4 = 4, B4 = 2.
                    SolidCase{"RGB5A3", GX_TF_RGB5A3, 32, {0x4F, 0x42, 0x4F, 0x42}},
                    SolidCase{"IA8", GX_TF_IA8, 32, {0x80, 0xF8, 0x80, 0xF8}},
                    // The intensity formats take red alone.
                    SolidCase{"I8", GX_TF_I8, 32, {0xF8, 0xF8, 0xF8, 0xF8}}, SolidCase{"R8", GX_CTF_R8, 32, {0xF8, 0xF8, 0xF8, 0xF8}},
                    SolidCase{"I4", GX_TF_I4, 32, {0xFF, 0xFF, 0x00, 0x00}}, SolidCase{"R4", GX_CTF_R4, 32, {0xFF, 0xFF, 0x00, 0x00}}),
    [](const testing::TestParamInfo<SolidCase>& info) { return info.param.name; });

TEST(TexCopyEncoder, RgbaTileHoldsArPairsThenGbPairs) {
    const std::vector<u8> picture = Solid(4, 4, 1, 2, 3, 4);
    std::vector<u8> out(64);
    ASSERT_TRUE(TexCopyEncoder::Encode(picture.data(), 4, 4, false, GX_TF_RGBA8, 4, 4, out.data(), 64));
    for (u32 i = 0; i < 16; ++i) {
        EXPECT_EQ(out[2 * i], 4);
        EXPECT_EQ(out[2 * i + 1], 1);
        EXPECT_EQ(out[32 + 2 * i], 2);
        EXPECT_EQ(out[32 + 2 * i + 1], 3);
    }
}

// Texels follow the tile's rows; beyond the picture (here 8 x 4 texels of an 8 x 8 texture,
// whose second half is not covered) they are 0.
TEST(TexCopyEncoder, IntensityFollowsTheTileAndZeroesWhatThePictureDoesNotCover) {
    std::vector<u8> picture;
    for (u32 y = 0; y < 4; ++y) {
        for (u32 x = 0; x < 8; ++x) {
            picture.insert(picture.end(), {u8(y * 64 + x * 8), 0, 0, 255});
        }
    }
    std::vector<u8> out(64, 0xCD);
    ASSERT_TRUE(TexCopyEncoder::Encode(picture.data(), 8, 4, false, GX_TF_I8, 8, 8, out.data(), 64));
    for (u32 i = 0; i < 32; ++i) {
        EXPECT_EQ(out[i], u8((i / 8) * 64 + (i % 8) * 8)) << i;
        EXPECT_EQ(out[32 + i], 0) << i;
    }
}

// Each texel is the rounded mean of its 2 x 2 box; I4 keeps the left texel in the high nibble.
// Alpha of 0xE0 and above has all three of its kept bits set: the texel is opaque R5G5B5.
TEST(TexCopyEncoder, Rgb5a3TakesTheOpaqueFormWhereAlphaKeepsAllThreeBits) {
    for (const u8 alpha : {u8(0xFF), u8(0xE0)}) {
        const std::vector<u8> picture = Solid(4, 4, 0xF8, 0x44, 0x21, alpha);
        std::vector<u8> out(32, 0xCD);
        ASSERT_TRUE(TexCopyEncoder::Encode(picture.data(), 4, 4, false, GX_TF_RGB5A3, 4, 4, out.data(), 32));
        // 1, R5 = 31, G5 = 8, B5 = 4.
        EXPECT_EQ(out[0], 0xFD) << int(alpha);
        EXPECT_EQ(out[1], 0x04) << int(alpha);
    }
}

TEST(TexCopyEncoder, HalvingAveragesBoxes) {
    std::vector<u8> picture;
    for (u32 y = 0; y < 16; ++y) {
        for (u32 x = 0; x < 16; ++x) {
            picture.insert(picture.end(), {u8(x % 2 == 0 ? 0xF0 : 0x10), 0, 0, 255});
        }
    }
    std::vector<u8> out(32);
    ASSERT_TRUE(TexCopyEncoder::Encode(picture.data(), 16, 16, true, GX_TF_I8, 8, 4, out.data(), 32));
    EXPECT_EQ(out[0], 0x80);
    ASSERT_TRUE(TexCopyEncoder::Encode(picture.data(), 16, 16, true, GX_TF_I4, 8, 8, out.data(), 32));
    EXPECT_EQ(out[0], 0x88);
}

TEST(TexCopyEncoder, RefusesWhatItCannotWrite) {
    const std::vector<u8> picture = Solid(4, 4, 1, 2, 3, 4);
    std::vector<u8> out(64, 0xCD);
    EXPECT_FALSE(TexCopyEncoder::Encode(picture.data(), 4, 4, false, GX_TF_CMPR, 4, 4, out.data(), 64));
    EXPECT_FALSE(TexCopyEncoder::Encode(picture.data(), 4, 4, false, GX_TF_RGBA8, 4, 4, out.data(), 63));
    EXPECT_FALSE(TexCopyEncoder::Encode(picture.data(), 4, 4, false, GX_TF_RGBA8, 0, 4, out.data(), 64));
    EXPECT_EQ(out[0], 0xCD);
    EXPECT_FALSE(TexCopyEncoder::IsSupported(GX_TF_C8));
}

}  // namespace
