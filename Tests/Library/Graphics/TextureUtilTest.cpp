/*
 * Checks the game's texture tilings and conversions in TextureUtil against fixed expectations.
 * Seeded RGBA bytes from MakeRgba are rewritten by ToLinear into each format's linear texels,
 * tiled by Pack, and compared byte for byte with what the tools' TexelEncoder makes of the same
 * RGBA bytes. ToLinear must run before Encode, because it greys the RGBA bytes in place for I8.
 * Further tests fix the tile order, the cases where tiling or copying must refuse and leave the
 * target as it was, the widening of 16-bit and palette texels to four bytes, and rectangle copies.
 */
#include "Library/Graphics/TextureUtil.h"

#include "Console/os/ByteOrder.h"
#include "Library/Graphics/Image.h"
#include "Tools/Texture/TexelEncoder.h"
#include "Tools/Texture/TexelPacking.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A reproducible RGBA picture with every channel varying.
std::vector<u8> MakeRgba(int width, int height, u32 seed) {
    // The size is taken in size_t before multiplying, so a large width times height cannot
    // overflow int.
    std::vector<u8> rgba(size_t(width) * height * 4);
    u32 state = seed;
    for (u8& byte : rgba) {
        // u32 arithmetic wraps modulo 2^32, so the same seed always gives the same bytes on every
        // platform.
        state = state * 1103515245u + 12345u;
        // The cast keeps bits 16 to 23 of the state, which vary more from step to step than its
        // lowest bits.
        byte = u8(state >> 16);
    }
    return rgba;
}

// The linear texels the game's images hold for one RGBA texel, and the bytes TexelEncoder
// lays out for the same picture.
enum class Layout { I8, R5G6B5, RGB5A3, LA8, RGB8 };

// One tiling case. The name becomes the test's suffix, and the width and height are whole numbers
// of tiles for the layout.
struct PackCase {
    const char* name;
    Layout layout;
    int width;
    int height;
};

// RGB8 maps to the four-byte A8R8G8B8 format. The final return is only reached for a value outside
// the enum.
ImageFormat FormatOf(Layout layout) {
    switch (layout) {
        case Layout::I8: return FORMAT_I8;
        case Layout::R5G6B5: return FORMAT_R5G6B5;
        case Layout::RGB5A3: return FORMAT_RGB5A3;
        case Layout::LA8: return FORMAT_LA8;
        case Layout::RGB8: return FORMAT_A8R8G8B8;
    }
    return FORMAT_NONE;
}

// Intensity images are grey so that the encoder's luma gives back each byte.
void ToLinear(Layout layout, std::vector<u8>& rgba, Image& image) {
    // Each texel is written at its index times the format's size: one byte for I8, two big-endian
    // bytes for the 16-bit formats, four for RGB8.
    u8* out = image.GetPixels();
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        u8* texel = &rgba[i * 4];
        switch (layout) {
            case Layout::I8:
                // Green and blue copy red and alpha is made opaque, so the encoder's luma of the
                // grey texel equals the stored byte.
                texel[1] = texel[2] = texel[0];
                texel[3] = 0xFF;
                out[i] = texel[0];
                break;
            case Layout::R5G6B5:
                WriteBig16(out + i * 2, TexelPacking::RGB565(texel));
                break;
            case Layout::RGB5A3:
                WriteBig16(out + i * 2, TexelPacking::RGB5A3(texel));
                break;
            case Layout::LA8:
                WriteBig16(out + i * 2, TexelPacking::IA8(texel));
                break;
            case Layout::RGB8:
                // The RGBA texel is reordered to A, R, G, B. For example, bytes (r, g, b, a)
                // become a, r, g, b.
                out[i * 4 + 0] = texel[3];
                out[i * 4 + 1] = texel[0];
                out[i * 4 + 2] = texel[1];
                out[i * 4 + 3] = texel[2];
                break;
        }
    }
}

// The tiler is chosen by texel size alone. A value outside the enum gives false, which fails the
// test's assertion.
bool Pack(Layout layout, const Image* source, Image* target) {
    switch (layout) {
        case Layout::I8: return TextureUtil::PackI8(source, target);
        // Every 16-bit format shares the R5G6B5 tile.
        case Layout::R5G6B5:
        case Layout::RGB5A3:
        case Layout::LA8: return TextureUtil::PackR5G6B5(source, target);
        case Layout::RGB8: return TextureUtil::PackRGB8(source, target);
    }
    return false;
}

// LA8 is the encoder's IA8, and RGB8 is fed to the encoder as RGBA8 because the encoder takes the
// RGBA bytes.
TexelFormat EncoderFormatOf(Layout layout) {
    switch (layout) {
        case Layout::I8: return TexelFormat::I8;
        case Layout::R5G6B5: return TexelFormat::RGB565;
        case Layout::RGB5A3: return TexelFormat::RGB5A3;
        case Layout::LA8: return TexelFormat::IA8;
        case Layout::RGB8: return TexelFormat::RGBA8;
    }
    return TexelFormat::I8;
}

class TexelTilingTest : public testing::TestWithParam<PackCase> {};

// The game's tilings and the tools' encoder must agree byte for byte: the tools write the
// files, the game writes textures it builds itself, and the graphics library reads both.
TEST_P(TexelTilingTest, MatchesTheToolsEncoderByteForByte) {
    const PackCase& c = GetParam();
    // The seed differs for each size. For example, 8x4 gives 8 * 31 + 4 = 252.
    std::vector<u8> rgba = MakeRgba(c.width, c.height, u32(c.width * 31 + c.height));
    Image source;
    // Source and target share size and format, as the tilers require (see the refused cases
    // below).
    source.Create(c.width, c.height, FormatOf(c.layout), false, PALETTEFORMAT_NONE);
    ToLinear(c.layout, rgba, source);
    Image target;
    target.Create(c.width, c.height, FormatOf(c.layout), false, PALETTEFORMAT_NONE);

    // ASSERT stops the test here, so a refused tiling is not followed by a meaningless comparison.
    ASSERT_TRUE(Pack(c.layout, &source, &target));
    EXPECT_TRUE(target.IsPacked());

    EncodedTexture encoded;
    std::string error;
    ASSERT_TRUE(TexelEncoder::Encode(rgba, u32(c.width), u32(c.height), EncoderFormatOf(c.layout), TlutFormat::IA8,
                                     encoded, error))
        << error;
    // Sizes are compared first so that memcmp never reads past the end of either buffer.
    ASSERT_EQ(encoded.texels.size(), target.GetPixelBytes());
    EXPECT_EQ(0, std::memcmp(encoded.texels.data(), target.GetPixels(), encoded.texels.size()));
}

// Tiles are 8x4 for I8 and 4x4 for the 16-bit formats and RGB8. For example, 32x12 I8 is 4 by 3
// tiles, and 12x20 RGB8 is 3 by 5.
const PackCase PACK_CASES[] = {
    {"I8_OneTile", Layout::I8, 8, 4},
    {"I8_16x8", Layout::I8, 16, 8},
    {"I8_32x12", Layout::I8, 32, 12},
    {"R5G6B5_OneTile", Layout::R5G6B5, 4, 4},
    {"R5G6B5_8x12", Layout::R5G6B5, 8, 12},
    {"R5G6B5_64x32", Layout::R5G6B5, 64, 32},
    {"RGB5A3_8x8", Layout::RGB5A3, 8, 8},
    {"LA8_12x4", Layout::LA8, 12, 4},
    {"RGB8_OneTile", Layout::RGB8, 4, 4},
    {"RGB8_16x8", Layout::RGB8, 16, 8},
    {"RGB8_12x20", Layout::RGB8, 12, 20},
};

// The lambda names each instance after its case, so each name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, TexelTilingTest, testing::ValuesIn(PACK_CASES),
                         [](const testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// Tiles follow one another left to right, then the next row of tiles; rows inside a tile
// top first.
TEST(TextureUtilTest, I8TilesOf16x8LandInOrder) {
    // Linear byte i holds i, so each tiled byte shows which source texel it came from. An I8 tile
    // is 8x4 and takes 32 bytes.
    Image source;
    source.Create(16, 8, FORMAT_I8, false, PALETTEFORMAT_NONE);
    for (int i = 0; i < 128; ++i) {
        source.GetPixels()[i] = u8(i);
    }
    Image target;
    target.Create(16, 8, FORMAT_I8, false, PALETTEFORMAT_NONE);
    ASSERT_TRUE(TextureUtil::PackI8(&source, &target));
    const u8* tiled = target.GetPixels();
    EXPECT_EQ(tiled[0], 0);    // (0, 0)
    // Row 1 of tile 0 starts 8 bytes in, and holds linear index 16.
    EXPECT_EQ(tiled[8], 16);   // (0, 1): second row of the first tile
    // Texel (8, 0) starts tile 1, at 32 bytes.
    EXPECT_EQ(tiled[32], 8);   // (8, 0): first texel of the second tile
    // The second row of tiles starts after two tiles, at 2 * 32 = 64.
    EXPECT_EQ(tiled[64], 64);  // (0, 4): first texel of the second tile row
    // Texel (15, 7) is the last byte: 64 + 32 + 3 * 8 + 7 = 127.
    EXPECT_EQ(tiled[127], 127);
}

TEST(TextureUtilTest, RGB8TileSplitsIntoARAndGBHalves) {
    // Each source texel is stored A, R, G, B with distinct bytes: A = 0xA0 + i, R = 0x10 + i, G =
    // 0x40 + i, B = 0x80 + i.
    Image source;
    source.Create(4, 4, FORMAT_A8R8G8B8, true, PALETTEFORMAT_NONE);
    for (int i = 0; i < 16; ++i) {
        const u8 texel[4] = {u8(0xA0 + i), u8(0x10 + i), u8(0x40 + i), u8(0x80 + i)};
        std::memcpy(source.GetPixels() + i * 4, texel, 4);
    }
    Image target;
    target.Create(4, 4, FORMAT_A8R8G8B8, true, PALETTEFORMAT_NONE);
    ASSERT_TRUE(TextureUtil::PackRGB8(&source, &target));
    const u8* tiled = target.GetPixels();
    // Across the 64-byte tile, the first 32 bytes hold an A, R pair for each texel in order, and
    // the next 32 bytes hold the G, B pairs.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(tiled[i * 2], 0xA0 + i);
        EXPECT_EQ(tiled[i * 2 + 1], 0x10 + i);
        EXPECT_EQ(tiled[32 + i * 2], 0x40 + i);
        EXPECT_EQ(tiled[32 + i * 2 + 1], 0x80 + i);
    }
}

struct RefusedPackCase {
    const char* name;
    ImageFormat sourceFormat;
    int sourceWidth;
    int sourceHeight;
    ImageFormat targetFormat;
    int targetWidth;
    int targetHeight;
    // Marks the source as tiled already, which must also be refused.
    bool sourcePacked;
};

class RefusedPackTest : public testing::TestWithParam<RefusedPackCase> {};

// The target keeps its bytes and its flag when the tiling cannot (or need not) run.
TEST_P(RefusedPackTest, LeavesTheTargetUntouched) {
    const RefusedPackCase& c = GetParam();
    Image source;
    source.Create(c.sourceWidth, c.sourceHeight, c.sourceFormat, false, PALETTEFORMAT_NONE);
    // Source and target get different fills, so any write into the target shows up in the final
    // comparison.
    std::memset(source.GetPixels(), 0x11, source.GetPixelBytes());
    source.SetPacked(c.sourcePacked);
    Image target;
    target.Create(c.targetWidth, c.targetHeight, c.targetFormat, false, PALETTEFORMAT_NONE);
    std::memset(target.GetPixels(), 0x77, target.GetPixelBytes());

    bool packed = true;
    // The tiler is picked by the source's depth, so a mismatched target (the 32-bit case) goes to
    // PackR5G6B5.
    switch (Image::GetDepth(c.sourceFormat)) {
        case 8: packed = TextureUtil::PackI8(&source, &target); break;
        case 16: packed = TextureUtil::PackR5G6B5(&source, &target); break;
        default: packed = TextureUtil::PackRGB8(&source, &target); break;
    }
    EXPECT_FALSE(packed);
    // A refused call must also leave the target's packed flag unset.
    EXPECT_FALSE(target.IsPacked());
    const std::vector<u8> untouched(target.GetPixelBytes(), 0x77);
    EXPECT_EQ(0, std::memcmp(untouched.data(), target.GetPixels(), untouched.size()));
}

// The sizes fall below one tile, are not a whole number of tiles (12 is not a multiple of 8, 6 not
// of 4), or differ from the target in size or depth.
const RefusedPackCase REFUSED_PACK_CASES[] = {
    {"I8_4x4_BelowOneTile", FORMAT_I8, 4, 4, FORMAT_I8, 4, 4, false},
    {"I8_8x2_BelowOneTile", FORMAT_I8, 8, 2, FORMAT_I8, 8, 2, false},
    {"I8_12x4_PartTile", FORMAT_I8, 12, 4, FORMAT_I8, 12, 4, false},
    {"R5G6B5_4x6_PartTile", FORMAT_R5G6B5, 4, 6, FORMAT_R5G6B5, 4, 6, false},
    {"RGB8_2x2_BelowOneTile", FORMAT_A8R8G8B8, 2, 2, FORMAT_A8R8G8B8, 2, 2, false},
    {"RGB8_OtherTargetSize", FORMAT_A8R8G8B8, 8, 8, FORMAT_A8R8G8B8, 4, 4, false},
    {"R5G6B5_TargetOf32Bits", FORMAT_R5G6B5, 4, 4, FORMAT_A8R8G8B8, 4, 4, false},
    {"I8_SourceTiledAlready", FORMAT_I8, 8, 4, FORMAT_I8, 8, 4, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPackTest, testing::ValuesIn(REFUSED_PACK_CASES),
                         [](const testing::TestParamInfo<RefusedPackCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TextureUtilTest, PackRefusesNullImages) {
    Image target;
    target.Create(8, 4, FORMAT_I8, false, PALETTEFORMAT_NONE);
    EXPECT_FALSE(TextureUtil::PackI8(nullptr, &target));
    EXPECT_FALSE(TextureUtil::PackI8(&target, nullptr));
    // Tiling an image onto itself is refused as well.
    EXPECT_FALSE(TextureUtil::PackI8(&target, &target));
}

// ---- Widenings ----

struct WidenCase {
    // texel holds the two stored bytes, and widened holds the four bytes expected for it.
    const char* name;
    ImageFormat format;
    std::array<u8, 2> texel;
    std::array<u8, 4> widened;
};

class WideningTest : public testing::TestWithParam<WidenCase> {};

TEST_P(WideningTest, WritesFourBytesPerTexel) {
    const WidenCase& c = GetParam();
    Image source;
    // Two equal texels check that the second one is written at a four-byte step too.
    source.Create(2, 1, c.format, false, PALETTEFORMAT_NONE);
    source.GetPixels()[0] = source.GetPixels()[2] = c.texel[0];
    source.GetPixels()[1] = source.GetPixels()[3] = c.texel[1];
    Image target;
    target.Create(2, 1, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    // An empty IRect stands for the whole source, placed at (0, 0).
    const bool widened = c.format == FORMAT_R5G5B5
                             ? TextureUtil::ConvertRGB5ToDirect(&source, &target, IRect(), IVector2(0, 0))
                             : TextureUtil::ConvertRGB5A3ToDirect(&source, &target, IRect(), IVector2(0, 0));
    ASSERT_TRUE(widened);
    for (int texel = 0; texel < 2; ++texel) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(target.GetPixels()[texel * 4 + i], c.widened[i]) << "texel " << texel << " byte " << i;
        }
    }
}

// R5G5B5 comes out in the device's order A, R, G, B.
const WidenCase WIDEN_CASES[] = {
    {"R5G5B5_BlueFull", FORMAT_R5G5B5, {0x1F, 0x00}, {0xFF, 0x00, 0x00, 0xF8}},
    {"R5G5B5_GreenFull", FORMAT_R5G5B5, {0xE0, 0x03}, {0xFF, 0x00, 0xF8, 0x00}},
    {"R5G5B5_RedFull", FORMAT_R5G5B5, {0x00, 0x7C}, {0xFF, 0xF8, 0x00, 0x00}},
    {"R5G5B5_TopBitIgnored", FORMAT_R5G5B5, {0x21, 0x84}, {0xFF, 0x08, 0x08, 0x08}},
    {"RGB5A3_Nibbles", FORMAT_RGB5A3, {0x5A, 0xC3}, {0x50, 0x30, 0xC0, 0x40}},
};

INSTANTIATE_TEST_SUITE_P(Texels, WideningTest, testing::ValuesIn(WIDEN_CASES),
                         [](const testing::TestParamInfo<WidenCase>& info) { return std::string(info.param.name); });

TEST(TextureUtilTest, I8WideningCopiesPaletteEntries) {
    Image source;
    source.Create(3, 2, FORMAT_I8, false, PALETTEFORMAT_A8R8G8B8);
    // 256 entries of four bytes each make 1024 bytes.
    ASSERT_EQ(source.GetPaletteBytes(), 1024u);
    for (int i = 0; i < 256; ++i) {
        // The entries differ in each byte, so the wrong index or a reordered copy would show.
        const u8 entry[4] = {u8(i), u8(255 - i), u8(i ^ 0x5A), 0xEE};
        std::memcpy(source.GetPalette() + i * 4, entry, 4);
    }
    // The indices include both ends, 0 and 255.
    const u8 indices[6] = {0, 1, 255, 7, 128, 3};
    std::memcpy(source.GetPixels(), indices, 6);
    Image target;
    target.Create(3, 2, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    ASSERT_TRUE(TextureUtil::ConvertI8ToDirect(&source, &target, IRect(), IVector2(0, 0)));
    for (int i = 0; i < 6; ++i) {
        // Each widened texel is its palette entry copied unchanged, byte for byte.
        EXPECT_EQ(0, std::memcmp(target.GetPixels() + i * 4, source.GetPalette() + indices[i] * 4, 4)) << i;
    }
}

TEST(TextureUtilTest, I8WideningNeedsAPalette) {
    Image source;
    source.Create(2, 2, FORMAT_I8, false, PALETTEFORMAT_R5G6B5);  // 16-bit entries
    Image target;
    target.Create(2, 2, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    EXPECT_FALSE(TextureUtil::ConvertI8ToDirect(&source, &target, IRect(), IVector2(0, 0)));

    // A palette whose entry size is not known cannot be trusted to hold 256 four-byte entries.
    source.paletteFormat = PALETTEFORMAT_R5G5B5;
    EXPECT_FALSE(TextureUtil::ConvertI8ToDirect(&source, &target, IRect(), IVector2(0, 0)));
    source.paletteFormat = PALETTEFORMAT_NONE;
    EXPECT_FALSE(TextureUtil::ConvertI8ToDirect(&source, &target, IRect(), IVector2(0, 0)));
}

// A rectangle lands at the destination, row by row; rows outside it stay.
TEST(TextureUtilTest, WideningOfARectangleKeepsTheRestOfTheTarget) {
    Image source;
    source.Create(4, 3, FORMAT_R5G5B5, false, PALETTEFORMAT_NONE);
    std::memset(source.GetPixels(), 0, source.GetPixelBytes());
    // Texel (1, 2) blue.
    source.GetPixels()[2 * source.GetStride() + 2] = 0x1F;
    Image target;
    target.Create(3, 3, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    std::memset(target.GetPixels(), 0x55, target.GetPixelBytes());
    // The rectangle is x 1, y 1, width 2, height 2, moved to (1, 0). Source (1, 2) lands on target
    // (1, 1), and source rows 1 and 2 fill target rows 0 and 1.
    ASSERT_TRUE(TextureUtil::ConvertRGB5ToDirect(&source, &target, IRect(1, 1, 2, 2), IVector2(1, 0)));
    const u8* px = target.GetPixels();
    const auto at = [&](int x, int y) { return px + y * target.GetStride() + x * 4; };
    const u8 blue[4] = {0xFF, 0, 0, 0xF8};
    const u8 black[4] = {0xFF, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(at(1, 1), blue, 4));
    // Zero source texels widen to opaque black, which shows they were written.
    EXPECT_EQ(0, std::memcmp(at(1, 0), black, 4));
    EXPECT_EQ(0, std::memcmp(at(2, 1), black, 4));
    // Column 0 and row 2 lie outside the rectangle and keep the 0x55 fill.
    EXPECT_EQ(*at(0, 0), 0x55);
    EXPECT_EQ(*at(0, 2), 0x55);
    EXPECT_EQ(*at(1, 2), 0x55);
}

// ---- Plain copy ----

TEST(TextureUtilTest, CopyOfTheWholeImageCarriesThePackedFlag) {
    Image source;
    source.Create(8, 4, FORMAT_RGB5A3, true, PALETTEFORMAT_NONE);
    for (u32 i = 0; i < source.GetPixelBytes(); ++i) {
        // i * 7 wraps within u8, giving a varied pattern.
        source.GetPixels()[i] = u8(i * 7);
    }
    source.SetPacked(true);
    Image target;
    target.Create(8, 4, FORMAT_RGB5A3, true, PALETTEFORMAT_NONE);
    ASSERT_TRUE(TextureUtil::CopyImage(&source, &target, IRect(), IVector2(0, 0)));
    EXPECT_EQ(0, std::memcmp(source.GetPixels(), target.GetPixels(), source.GetPixelBytes()));
    // A whole-image copy carries the source's packed flag to the target.
    EXPECT_TRUE(target.IsPacked());
}

TEST(TextureUtilTest, CopyOfARectangleStartsAtItsRow) {
    Image source;
    source.Create(4, 4, FORMAT_I8, false, PALETTEFORMAT_NONE);
    for (int i = 0; i < 16; ++i) {
        source.GetPixels()[i] = u8(i);
    }
    Image target;
    target.Create(3, 3, FORMAT_I8, false, PALETTEFORMAT_NONE);
    std::memset(target.GetPixels(), 0xEE, target.GetPixelBytes());
    // The rectangle covers columns 2 and 3 of rows 1 to 3 (values 6, 7, 10, 11, 14, 15), placed at
    // column 1 of rows 0 to 2.
    ASSERT_TRUE(TextureUtil::CopyImage(&source, &target, IRect(2, 1, 2, 3), IVector2(1, 0)));
    const u8 expected[9] = {0xEE, 6, 7, 0xEE, 10, 11, 0xEE, 14, 15};
    EXPECT_EQ(0, std::memcmp(expected, target.GetPixels(), 9));
}

struct BadCopyCase {
    const char* name;
    IRect rect;
    IVector2 destination;
};

class BadCopyTest : public testing::TestWithParam<BadCopyCase> {};

TEST_P(BadCopyTest, IsRefusedWithoutWriting) {
    const BadCopyCase& c = GetParam();
    Image source;
    source.Create(4, 4, FORMAT_R5G6B5, false, PALETTEFORMAT_NONE);
    std::memset(source.GetPixels(), 0x12, source.GetPixelBytes());
    Image target;
    target.Create(4, 4, FORMAT_R5G6B5, false, PALETTEFORMAT_NONE);
    std::memset(target.GetPixels(), 0x77, target.GetPixelBytes());
    EXPECT_FALSE(TextureUtil::CopyImage(&source, &target, c.rect, c.destination));
    const std::vector<u8> untouched(target.GetPixelBytes(), 0x77);
    EXPECT_EQ(0, std::memcmp(untouched.data(), target.GetPixels(), untouched.size()));
}

// Each case breaks one bound. For example, 2 + 3 = 5 > 4 past the right edge, destination 3 + 2 >
// 4, and a zero height. The whole 4x4 source at (1, 1) overflows the 4x4 target.
const BadCopyCase BAD_COPY_CASES[] = {
    {"RectPastRightEdge", IRect(2, 0, 3, 1), IVector2(0, 0)},
    {"RectPastBottom", IRect(0, 3, 1, 2), IVector2(0, 0)},
    {"NegativeCorner", IRect(-1, 0, 2, 2), IVector2(0, 0)},
    {"ZeroHeight", IRect(0, 0, 2, 0), IVector2(0, 0)},
    {"DestinationPastEdge", IRect(0, 0, 2, 2), IVector2(3, 0)},
    {"NegativeDestination", IRect(0, 0, 2, 2), IVector2(0, -1)},
    {"WholeSourceAtOffset", IRect(), IVector2(1, 1)},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadCopyTest, testing::ValuesIn(BAD_COPY_CASES),
                         [](const testing::TestParamInfo<BadCopyCase>& info) { return std::string(info.param.name); });

TEST(TextureUtilTest, CopyBetweenTexelSizesIsRefused) {
    Image source;
    source.Create(4, 4, FORMAT_I8, false, PALETTEFORMAT_NONE);
    Image target;
    target.Create(4, 4, FORMAT_R5G6B5, false, PALETTEFORMAT_NONE);
    // One-byte and two-byte texels cannot be copied into each other, and a null source is refused
    // too.
    EXPECT_FALSE(TextureUtil::CopyImage(&source, &target, IRect(), IVector2(0, 0)));
    EXPECT_FALSE(TextureUtil::CopyImage(nullptr, &target, IRect(), IVector2(0, 0)));
}

}  // namespace
