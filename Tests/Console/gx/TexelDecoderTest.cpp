#include "Console/gx/TexelDecoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgba {
    u8 r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

struct Byte {
    std::size_t offset;
    u8 value;
};

struct Probe {
    int x;
    int y;
    Rgba colour;
};

// A texture of zero bytes except the given ones, decoded: the probed texels must show their
// colours and every other texel the background (what zero bytes decode to).
struct DecodeCase {
    const char* name;
    GXTexFmt format;
    u16 width;
    u16 height;
    u32 size;
    std::vector<Byte> bytes;
    std::vector<Probe> probes;
    Rgba background;
    // Palette: tlutCount entries, 0 except the listed (index, entry) pairs.
    GXTlutFmt tlutFormat = GX_TL_IA8;
    u32 tlutCount = 0;
    std::vector<std::pair<u32, u16>> tlut = {};
};

constexpr Rgba CLEAR{0, 0, 0, 0};
constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};

std::vector<DecodeCase> DecodeCases() {
    return {
        // Two texels a byte, the left one in the high nibble; 4 bytes a row.
        {"I4", GX_TF_I4, 8, 8, 32,
         {{0, 0x1F}, {5, 0x30}, {31, 0xA0}},
         {{0, 0, {17, 17, 17, 17}},
          {1, 0, {255, 255, 255, 255}},
          {2, 1, {51, 51, 51, 51}},
          {6, 7, {170, 170, 170, 170}}},
         CLEAR},
        {"I8", GX_TF_I8, 8, 4, 32,
         {{0, 0x12}, {9, 0x80}, {31, 0xFE}},
         {{0, 0, {0x12, 0x12, 0x12, 0x12}},
          {1, 1, {0x80, 0x80, 0x80, 0x80}},
          {7, 3, {0xFE, 0xFE, 0xFE, 0xFE}}},
         CLEAR},
        // Alpha in the high nibble, intensity in the low.
        {"IA4", GX_TF_IA4, 8, 4, 32,
         {{0, 0x8F}, {10, 0x3C}},
         {{0, 0, {255, 255, 255, 136}}, {2, 1, {204, 204, 204, 51}}},
         CLEAR},
        // Alpha byte, then intensity byte.
        {"IA8", GX_TF_IA8, 4, 4, 32,
         {{0, 0x40}, {1, 0xC0}, {10, 0xFF}, {11, 0x10}},
         {{0, 0, {0xC0, 0xC0, 0xC0, 0x40}}, {1, 1, {0x10, 0x10, 0x10, 0xFF}}},
         CLEAR},
        {"RGB565", GX_TF_RGB565, 4, 4, 32,
         {{0, 0xF8}, {6, 0x07}, {7, 0xE0}, {10, 0x84}, {11, 0x10}, {24, 0x00}, {25, 0x1F}},
         {{0, 0, RED}, {3, 0, GREEN}, {1, 1, {132, 130, 132, 255}}, {0, 3, BLUE}},
         BLACK},
        // 0x3A5C: A3 3, R4 10, G4 5, B4 12. 0x8421: opaque, R5 = G5 = B5 = 1. 0xFC1F:
        // opaque magenta. 0x0F00: red with alpha 0.
        {"RGB5A3", GX_TF_RGB5A3, 4, 4, 32,
         {{0, 0xFC}, {1, 0x1F}, {2, 0x3A}, {3, 0x5C}, {20, 0x84}, {21, 0x21}, {30, 0x0F}},
         {{0, 0, {255, 0, 255, 255}},
          {1, 0, {170, 85, 204, 109}},
          {2, 2, {8, 8, 8, 255}},
          {3, 3, {255, 0, 0, 0}}},
         CLEAR},
        // A,R pairs of the 16 texels, then their G,B pairs.
        {"RGBA8", GX_TF_RGBA8, 4, 4, 64,
         {{0, 0x11}, {1, 0x22}, {32, 0x33}, {33, 0x44},
          {30, 0xAA}, {31, 0xBB}, {62, 0xCC}, {63, 0xDD}},
         {{0, 0, {0x22, 0x33, 0x44, 0x11}}, {3, 3, {0xBB, 0xCC, 0xDD, 0xAA}}},
         CLEAR},
        // A palette of 16 RGB565 entries: 1 red, 2 blue, 15 green.
        {"C4_RGB565", GX_TF_C4, 8, 8, 32,
         {{0, 0x21}, {31, 0x0F}},
         {{0, 0, BLUE}, {1, 0, RED}, {7, 7, GREEN}},
         BLACK, GX_TL_RGB565, 16, {{1, 0xF800}, {2, 0x001F}, {15, 0x07E0}}},
        // A palette of 256 IA8 entries: entry 0 opaque 0x20 grey, entry 255 half-clear 0x40.
        {"C8_IA8", GX_TF_C8, 8, 4, 32,
         {{1, 0xFF}, {31, 0xFF}},
         {{1, 0, {0x40, 0x40, 0x40, 0x80}}, {7, 3, {0x40, 0x40, 0x40, 0x80}}},
         {0x20, 0x20, 0x20, 0xFF}, GX_TL_IA8, 256, {{0, 0xFF20}, {255, 0x8040}}},
        // The top two bits of an entry are not part of the index; indices pass 255.
        {"C14X2_RGB5A3", GX_TF_C14X2, 4, 4, 32,
         {{0, 0xC0}, {1, 0x02}, {2, 0x00}, {3, 0x01}, {4, 0x01}, {5, 0x00}},
         {{0, 0, {255, 0, 255, 255}}, {1, 0, {170, 85, 204, 109}}, {2, 0, {8, 8, 8, 255}}},
         CLEAR, GX_TL_RGB5A3, 257, {{1, 0x3A5C}, {2, 0xFC1F}, {256, 0x8421}}},
        // Indices at or beyond the palette's count show transparent black.
        {"C4_IndexBeyondPalette", GX_TF_C4, 8, 8, 32,
         {{0, 0x12}, {1, 0xF0}},
         {{0, 0, RED}, {1, 0, CLEAR}, {2, 0, CLEAR}},
         BLUE, GX_TL_RGB565, 2, {{0, 0x001F}, {1, 0xF800}}},
        {"C14X2_IndexBeyondPalette", GX_TF_C14X2, 4, 4, 32,
         {{0, 0x3F}, {1, 0xFF}},
         {{0, 0, CLEAR}},
         GREEN, GX_TL_RGB565, 3, {{0, 0x07E0}}},
        // Four-colour block (c0 0xFC10 > c1 0) at the bottom right: colours 2 and 3 are a
        // third of the way between, truncated. A zero block (c0 == c1) is in three-colour
        // mode: index 0 is black, index 3 transparent.
        {"CMPR_FourColours", GX_TF_CMPR, 8, 8, 32,
         {{22, 0xC0},
          {24, 0xFC}, {25, 0x10}, {28, 0x1B}, {29, 0x55}, {30, 0x55}, {31, 0xE5}},
         {{4, 4, {255, 130, 132, 255}},
          {6, 4, {170, 86, 88, 255}},
          {7, 4, {85, 43, 44, 255}},
          {4, 7, {85, 43, 44, 255}},
          {5, 7, {170, 86, 88, 255}},
          {0, 6, CLEAR}},
         BLACK},
        // Three-colour block (c0 0 < c1 0xFC10) at the top right: colour 2 is the halfway
        // colour, index 3 transparent black.
        {"CMPR_ThreeColours", GX_TF_CMPR, 8, 8, 32,
         {{10, 0xFC}, {11, 0x10}, {12, 0x1B}, {15, 0x80}},
         {{5, 0, {255, 130, 132, 255}},
          {6, 0, {127, 65, 66, 255}},
          {7, 0, CLEAR},
          {4, 3, {127, 65, 66, 255}}},
         BLACK},
        // Sides that are not whole tiles: only the texels inside the image are written, and
        // rows of the image are 5 texels apart.
        {"I8_5x3_Padded", GX_TF_I8, 5, 3, 32,
         {{20, 0x77}, {5, 0x99}, {24, 0x99}, {7, 0x99}},
         {{4, 2, {0x77, 0x77, 0x77, 0x77}}},
         CLEAR},
        {"RGB565_5x3_Padded", GX_TF_RGB565, 5, 3, 64,
         {{48, 0xF8}, {32, 0x07}, {33, 0xE0}, {34, 0xFF}, {35, 0xFF}, {30, 0xFF}, {31, 0xFF}},
         {{4, 2, RED}, {4, 0, GREEN}},
         BLACK},
        {"CMPR_5x3_Padded", GX_TF_CMPR, 5, 3, 32,
         {{10, 0xF8}, {14, 0x40}, {15, 0x55}},
         {{4, 2, RED}},
         BLACK},
    };
}

std::vector<u8> TextureBytes(const DecodeCase& c) {
    std::vector<u8> bytes(c.size, 0);
    for (const Byte& b : c.bytes) {
        bytes.at(b.offset) = b.value;
    }
    return bytes;
}

std::vector<u8> PaletteBytes(const DecodeCase& c) {
    std::vector<u8> bytes(std::size_t{c.tlutCount} * 2, 0);
    for (const auto& [index, entry] : c.tlut) {
        bytes.at(index * 2) = static_cast<u8>(entry >> 8);
        bytes.at(index * 2 + 1) = static_cast<u8>(entry);
    }
    return bytes;
}

Rgba TexelAt(const std::vector<u8>& image, int width, int x, int y) {
    const u8* t = &image[(std::size_t(y) * width + x) * 4];
    return {t[0], t[1], t[2], t[3]};
}

class TexelDecoderTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(TexelDecoderTable, DecodesHandPackedTiles) {
    const DecodeCase& c = GetParam();
    const std::vector<u8> texels = TextureBytes(c);
    const std::vector<u8> palette = PaletteBytes(c);
    const std::size_t imageBytes = std::size_t{c.width} * c.height * 4;
    constexpr std::size_t GUARD = 16;
    std::vector<u8> out(imageBytes + GUARD, 0xCD);

    ASSERT_TRUE(TexelDecoder::DecodeToRGBA8(texels.data(), c.size, c.width, c.height, c.format,
                                            palette.empty() ? nullptr : palette.data(),
                                            c.tlutFormat, c.tlutCount, out.data()));

    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            Rgba expected = c.background;
            for (const Probe& p : c.probes) {
                if (p.x == x && p.y == y) {
                    expected = p.colour;
                }
            }
            EXPECT_EQ(TexelAt(out, c.width, x, y), expected) << "texel " << x << ", " << y;
        }
    }
    EXPECT_EQ(std::vector<u8>(out.begin() + imageBytes, out.end()), std::vector<u8>(GUARD, 0xCD))
        << "written past the image";
}

INSTANTIATE_TEST_SUITE_P(Formats, TexelDecoderTable, testing::ValuesIn(DecodeCases()),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             return std::string(info.param.name);
                         });

// A 5 x 3 texture of each format, and the bytes it takes (whole tiles).
struct SizeCase {
    GXTexFmt format;
    u32 needed;
};

const SizeCase SIZE_CASES[] = {
    {GX_TF_I4, 32},     {GX_TF_I8, 32},    {GX_TF_IA4, 32},   {GX_TF_IA8, 64},
    {GX_TF_RGB565, 64}, {GX_TF_RGB5A3, 64}, {GX_TF_RGBA8, 128}, {GX_TF_C4, 32},
    {GX_TF_C8, 32},     {GX_TF_C14X2, 64}, {GX_TF_CMPR, 32},
};

class TexelDecoderSize : public testing::TestWithParam<SizeCase> {};

// The source is allocated at exactly the size passed, so a read past it is caught by the
// address sanitizer.
TEST_P(TexelDecoderSize, RefusesTruncatedDataAndTakesTheExactSize) {
    const SizeCase& c = GetParam();
    const std::vector<u8> palette(512, 0x80);
    std::vector<u8> out(5 * 3 * 4, 0xCD);

    const std::vector<u8> truncated(c.needed - 1, 0);
    EXPECT_FALSE(TexelDecoder::DecodeToRGBA8(truncated.data(), c.needed - 1, 5, 3, c.format,
                                             palette.data(), GX_TL_RGB5A3, 256, out.data()));
    EXPECT_EQ(out, std::vector<u8>(5 * 3 * 4, 0xCD)) << "refused, yet wrote";

    const std::vector<u8> exact(c.needed, 0);
    EXPECT_TRUE(TexelDecoder::DecodeToRGBA8(exact.data(), c.needed, 5, 3, c.format,
                                            palette.data(), GX_TL_RGB5A3, 256, out.data()));
}

INSTANTIATE_TEST_SUITE_P(Formats, TexelDecoderSize, testing::ValuesIn(SIZE_CASES));

TEST(TexelDecoder, RefusesWhatIsNoTexture) {
    const std::vector<u8> texels(256, 0);
    const std::vector<u8> palette(32, 0);
    std::vector<u8> out(8 * 8 * 4, 0xCD);
    const auto decode = [&](const void* data, u16 width, u16 height, u32 format,
                            const void* tlut, u32 tlutFormat, u32 tlutCount) {
        return TexelDecoder::DecodeToRGBA8(data, 256, width, height, GXTexFmt(format), tlut,
                                           GXTlutFmt(tlutFormat), tlutCount, out.data());
    };
    EXPECT_FALSE(decode(texels.data(), 8, 8, 7, nullptr, 0, 0)) << "unknown format 7";
    EXPECT_FALSE(decode(texels.data(), 8, 8, 15, nullptr, 0, 0)) << "unknown format 15";
    EXPECT_FALSE(decode(texels.data(), 8, 8, 0x106, nullptr, 0, 0)) << "unknown format 0x106";
    EXPECT_FALSE(decode(texels.data(), 0, 8, GX_TF_I8, nullptr, 0, 0)) << "no width";
    EXPECT_FALSE(decode(texels.data(), 8, 0, GX_TF_I8, nullptr, 0, 0)) << "no height";
    EXPECT_FALSE(decode(nullptr, 8, 8, GX_TF_I8, nullptr, 0, 0)) << "no data";
    EXPECT_FALSE(decode(texels.data(), 8, 8, GX_TF_C4, nullptr, GX_TL_IA8, 16)) << "no palette";
    EXPECT_FALSE(decode(texels.data(), 8, 8, GX_TF_C8, palette.data(), GX_TL_IA8, 0))
        << "no entries";
    EXPECT_FALSE(decode(texels.data(), 8, 8, GX_TF_C14X2, palette.data(), 3, 16))
        << "unknown palette format";
    EXPECT_EQ(out, std::vector<u8>(8 * 8 * 4, 0xCD)) << "refused, yet wrote";
    EXPECT_FALSE(TexelDecoder::DecodeToRGBA8(texels.data(), 256, 8, 8, GX_TF_I8, nullptr));

    EXPECT_TRUE(decode(texels.data(), 8, 8, GX_TF_I8, nullptr, 7, 0))
        << "a direct format ignores the palette arguments";
}

}  // namespace
