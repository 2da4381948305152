#include "Console/gx/GXTexture.h"

#include <gtest/gtest.h>

namespace {

struct BufferSizeCase {
    const char* name;
    u16 width;
    u16 height;
    u32 format;
    GXBool mipmap;
    u8 maxLod;
    u32 expected;
};

// Expected sizes worked out by hand: tiles across x tiles down x tile bytes, summed over the
// levels.
const BufferSizeCase BUFFER_SIZE_CASES[] = {
    {"I4_1x1_OneTile", 1, 1, GX_TF_I4, GX_FALSE, 0, 32},
    {"I4_8x8_OneTile", 8, 8, GX_TF_I4, GX_FALSE, 0, 32},
    {"I4_9x8_TwoTiles", 9, 8, GX_TF_I4, GX_FALSE, 0, 64},
    {"I8_8x5_TwoTilesDown", 8, 5, GX_TF_I8, GX_FALSE, 0, 64},
    {"IA4_16x4", 16, 4, GX_TF_IA4, GX_FALSE, 0, 64},
    {"IA8_5x3", 5, 3, GX_TF_IA8, GX_FALSE, 0, 64},
    {"RGB565_5x3", 5, 3, GX_TF_RGB565, GX_FALSE, 0, 64},
    {"RGB5A3_8x8", 8, 8, GX_TF_RGB5A3, GX_FALSE, 0, 128},
    {"RGBA8_4x4", 4, 4, GX_TF_RGBA8, GX_FALSE, 0, 64},
    {"RGBA8_5x3", 5, 3, GX_TF_RGBA8, GX_FALSE, 0, 128},
    {"C4_8x8", 8, 8, GX_TF_C4, GX_FALSE, 0, 32},
    {"C8_8x8", 8, 8, GX_TF_C8, GX_FALSE, 0, 64},
    {"C14X2_8x8", 8, 8, GX_TF_C14X2, GX_FALSE, 0, 128},
    {"CMPR_5x3", 5, 3, GX_TF_CMPR, GX_FALSE, 0, 32},
    {"CMPR_1024x1024", 1024, 1024, GX_TF_CMPR, GX_FALSE, 0, 524288},
    {"RGBA8_1024x1024", 1024, 1024, GX_TF_RGBA8, GX_FALSE, 0, 4194304},
    // Without mipmap the level count is ignored.
    {"I8_16x16_NoMipmapIgnoresLod", 16, 16, GX_TF_I8, GX_FALSE, 5, 256},
    // 16x16: 2x4 tiles, 8x8: 1x2, then 4x4, 2x2 and 1x1 one tile each.
    {"I8_16x16_FiveLevels", 16, 16, GX_TF_I8, GX_TRUE, 5, 256 + 64 + 32 + 32 + 32},
    {"I8_16x16_ZeroLevelsIsLevel0", 16, 16, GX_TF_I8, GX_TRUE, 0, 256},
    // 256x64 down to 1x1: 1024, 256, 64, 16, 4, 2, 1, 1, 1 tiles of 64 bytes.
    {"RGBA8_256x64_NineLevels", 256, 64, GX_TF_RGBA8, GX_TRUE, 9, 87616},
    // Levels beyond 1x1 count as 1x1 levels.
    {"I4_2x2_FourLevels", 2, 2, GX_TF_I4, GX_TRUE, 4, 128},
    {"CMPR_64x32_ThreeLevels", 64, 32, GX_TF_CMPR, GX_TRUE, 3, 1024 + 256 + 64},
    {"UnknownFormat7", 8, 8, 7, GX_FALSE, 0, 0},
    {"UnknownFormat15", 8, 8, 15, GX_FALSE, 0, 0},
    {"ZeroWidth", 0, 8, GX_TF_I8, GX_FALSE, 0, 0},
    {"ZeroHeight", 8, 0, GX_TF_I8, GX_TRUE, 3, 0},
    // 16384 x 16384 tiles of 64 bytes is 2^34 bytes: saturated, not wrapped.
    {"RGBA8_65535x65535_Saturates", 65535, 65535, GX_TF_RGBA8, GX_FALSE, 0, 0xFFFFFFFFu},
};

class GXGetTexBufferSizeTest : public testing::TestWithParam<BufferSizeCase> {};

TEST_P(GXGetTexBufferSizeTest, SumsTheTilesOfEveryLevel) {
    const BufferSizeCase& c = GetParam();
    EXPECT_EQ(GXGetTexBufferSize(c.width, c.height, c.format, c.mipmap, c.maxLod), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GXGetTexBufferSizeTest, testing::ValuesIn(BUFFER_SIZE_CASES),
                         [](const testing::TestParamInfo<BufferSizeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
