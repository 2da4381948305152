#include "TexelTestImages.h"

#include "Console/os/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The tools keep their own copy of the format numbers; both must be the console's.
static_assert(static_cast<u32>(TexelFormat::I4) == GX_TF_I4);
static_assert(static_cast<u32>(TexelFormat::I8) == GX_TF_I8);
static_assert(static_cast<u32>(TexelFormat::IA4) == GX_TF_IA4);
static_assert(static_cast<u32>(TexelFormat::IA8) == GX_TF_IA8);
static_assert(static_cast<u32>(TexelFormat::RGB565) == GX_TF_RGB565);
static_assert(static_cast<u32>(TexelFormat::RGB5A3) == GX_TF_RGB5A3);
static_assert(static_cast<u32>(TexelFormat::RGBA8) == GX_TF_RGBA8);
static_assert(static_cast<u32>(TexelFormat::C4) == GX_TF_C4);
static_assert(static_cast<u32>(TexelFormat::C8) == GX_TF_C8);
static_assert(static_cast<u32>(TexelFormat::C14X2) == GX_TF_C14X2);
static_assert(static_cast<u32>(TexelFormat::CMPR) == GX_TF_CMPR);
static_assert(static_cast<u32>(TlutFormat::IA8) == GX_TL_IA8);
static_assert(static_cast<u32>(TlutFormat::RGB565) == GX_TL_RGB565);
static_assert(static_cast<u32>(TlutFormat::RGB5A3) == GX_TL_RGB5A3);

// Not whole tiles of any format, so padding is always in play.
constexpr u16 WIDTH = 13;
constexpr u16 HEIGHT = 7;

// A 16-bit RGB5A3 value other than a translucent one with 3-bit alpha 7: that colour is
// opaque with 4-bit channels, which the encoder writes as opaque 5-bit channels instead.
u16 RGB5A3WithoutFullA3(u16 v) { return (v & 0xF000) == 0x7000 ? static_cast<u16>(v & 0xEFFF) : v; }

struct LosslessCase {
    const char* name;
    TexelFormat format;
    TlutFormat paletteFormat;
    u32 paletteCount;  // 0 for the direct formats
};

// Random texel data of the format whose every texel the encoder can write back exactly:
// any data, except that RGB5A3 avoids translucent alpha 7, palette indices stay within the
// palette, and CMPR blocks use only their end colours (and transparency).
std::vector<u8> LosslessTexels(const LosslessCase& c, TestRandom& random) {
    std::vector<u8> texels(
        GXGetTexBufferSize(WIDTH, HEIGHT, static_cast<u32>(c.format), GX_FALSE, 0));
    for (u8& b : texels) {
        b = random.Byte();
    }
    for (std::size_t i = 0; i + 1 < texels.size(); i += 2) {
        u16 v = static_cast<u16>((texels[i] << 8) | texels[i + 1]);
        if (c.format == TexelFormat::RGB5A3) {
            v = RGB5A3WithoutFullA3(v);
        } else if (c.format == TexelFormat::C14X2) {
            v = static_cast<u16>((v & 0xC000) | ((v & 0x3FFF) % c.paletteCount));
        }
        WriteBig16(&texels[i], v);
    }
    if (c.format == TexelFormat::CMPR) {
        for (std::size_t block = 0; block < texels.size(); block += 8) {
            const bool fourColours = ((texels[block] << 8) | texels[block + 1]) >
                                     ((texels[block + 2] << 8) | texels[block + 3]);
            for (std::size_t row = block + 4; row < block + 8; ++row) {
                // Four colours: indices 0 and 1 only. Three: 0, 1 and 3 (transparent).
                const u8 lowBits = texels[row] & 0x55;
                const u8 highBits = fourColours ? 0 : texels[row] & (lowBits << 1) & 0xAA;
                texels[row] = lowBits | highBits;
            }
        }
    }
    return texels;
}

std::vector<u8> LosslessPalette(const LosslessCase& c, TestRandom& random) {
    std::vector<u8> palette(std::size_t{c.paletteCount} * 2);
    for (std::size_t i = 0; i < palette.size(); i += 2) {
        u16 v = random.Half();
        if (c.paletteFormat == TlutFormat::RGB5A3) {
            v = RGB5A3WithoutFullA3(v);
        }
        WriteBig16(&palette[i], v);
    }
    return palette;
}

const LosslessCase LOSSLESS_CASES[] = {
    {"I4", TexelFormat::I4, TlutFormat::IA8, 0},
    {"I8", TexelFormat::I8, TlutFormat::IA8, 0},
    {"IA4", TexelFormat::IA4, TlutFormat::IA8, 0},
    {"IA8", TexelFormat::IA8, TlutFormat::IA8, 0},
    {"RGB565", TexelFormat::RGB565, TlutFormat::IA8, 0},
    {"RGB5A3", TexelFormat::RGB5A3, TlutFormat::IA8, 0},
    {"RGBA8", TexelFormat::RGBA8, TlutFormat::IA8, 0},
    {"C4_RGB565", TexelFormat::C4, TlutFormat::RGB565, 16},
    {"C8_IA8", TexelFormat::C8, TlutFormat::IA8, 256},
    {"C14X2_RGB5A3", TexelFormat::C14X2, TlutFormat::RGB5A3, 1000},
    {"CMPR", TexelFormat::CMPR, TlutFormat::IA8, 0},
};

class TexelRoundTripLossless : public testing::TestWithParam<LosslessCase> {};

// Any image the format can show (one decoded from texel data) comes back exactly.
TEST_P(TexelRoundTripLossless, WhatTheFormatShowsComesBackExactly) {
    const LosslessCase& c = GetParam();
    TestRandom random(0x5EED0000u + static_cast<u32>(c.format));
    const std::vector<u8> texels = LosslessTexels(c, random);
    const std::vector<u8> palette = LosslessPalette(c, random);
    const std::vector<u8> image = Decode(texels, WIDTH, HEIGHT, c.format, c.paletteFormat, palette);
    ASSERT_FALSE(image.empty());

    const EncodedTexture encoded = Encode(image, WIDTH, HEIGHT, c.format, c.paletteFormat);
    EXPECT_LE(encoded.paletteCount, c.paletteCount);
    EXPECT_EQ(Decode(encoded.texels, WIDTH, HEIGHT, c.format, c.paletteFormat, encoded.palette),
              image);
}

INSTANTIATE_TEST_SUITE_P(Formats, TexelRoundTripLossless, testing::ValuesIn(LOSSLESS_CASES),
                         [](const testing::TestParamInfo<LosslessCase>& info) {
                             return std::string(info.param.name);
                         });

enum class ImageKind {
    Grey,       // R = G = B = A, as the intensity formats show
    GreyAlpha,  // R = G = B, any alpha
    Opaque,     // any colour, alpha 255
    Any,
};

struct LossyCase {
    const char* name;
    TexelFormat format;
    TlutFormat paletteFormat;
    ImageKind kind;
    u32 colours;      // distinct colours in the image; 0 for any number
    u8 tolerance[4];  // the largest difference allowed per channel, R, G, B, A
};

// The tolerances are the rounding of each channel to its bits: 4 bits 8, 5 bits 4, 6 bits 2
// and 3-bit alpha 18 (half a step of 255 / (2^bits - 1), on the widened scale).
const LossyCase LOSSY_CASES[] = {
    {"I4", TexelFormat::I4, TlutFormat::IA8, ImageKind::Grey, 0, {8, 8, 8, 8}},
    {"I8", TexelFormat::I8, TlutFormat::IA8, ImageKind::Grey, 0, {0, 0, 0, 0}},
    {"IA4", TexelFormat::IA4, TlutFormat::IA8, ImageKind::GreyAlpha, 0, {8, 8, 8, 8}},
    {"IA8", TexelFormat::IA8, TlutFormat::IA8, ImageKind::GreyAlpha, 0, {0, 0, 0, 0}},
    {"RGB565", TexelFormat::RGB565, TlutFormat::IA8, ImageKind::Opaque, 0, {4, 2, 4, 0}},
    {"RGB5A3_Opaque", TexelFormat::RGB5A3, TlutFormat::IA8, ImageKind::Opaque, 0, {4, 4, 4, 0}},
    {"RGB5A3", TexelFormat::RGB5A3, TlutFormat::IA8, ImageKind::Any, 0, {8, 8, 8, 18}},
    {"RGBA8", TexelFormat::RGBA8, TlutFormat::IA8, ImageKind::Any, 0, {0, 0, 0, 0}},
    {"C4_RGB5A3", TexelFormat::C4, TlutFormat::RGB5A3, ImageKind::Any, 16, {8, 8, 8, 18}},
    {"C8_RGB565", TexelFormat::C8, TlutFormat::RGB565, ImageKind::Opaque, 91, {4, 2, 4, 0}},
    {"C14X2_IA8", TexelFormat::C14X2, TlutFormat::IA8, ImageKind::GreyAlpha, 0, {0, 0, 0, 0}},
};

std::vector<u8> Colour(ImageKind kind, TestRandom& random) {
    const u8 v = random.Byte();
    switch (kind) {
        case ImageKind::Grey:
            return {v, v, v, v};
        case ImageKind::GreyAlpha:
            return {v, v, v, random.Byte()};
        case ImageKind::Opaque:
            return {v, random.Byte(), random.Byte(), 255};
        case ImageKind::Any:
            break;
    }
    return {v, random.Byte(), random.Byte(), random.Byte()};
}

// Texels of the kind, drawn from a set of at most `colours` colours when that is not 0.
std::vector<u8> RandomImage(ImageKind kind, u32 colours, TestRandom& random) {
    std::vector<std::vector<u8>> set;
    for (u32 i = 0; i < colours; ++i) {
        set.push_back(Colour(kind, random));
    }
    std::vector<u8> image;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        const std::vector<u8> texel =
            set.empty() ? Colour(kind, random) : set[random.Next() % set.size()];
        image.insert(image.end(), texel.begin(), texel.end());
    }
    return image;
}

class TexelRoundTripLossy : public testing::TestWithParam<LossyCase> {};

TEST_P(TexelRoundTripLossy, EveryChannelStaysWithinTheFormatsRounding) {
    const LossyCase& c = GetParam();
    TestRandom random(0xC0FFEE00u + static_cast<u32>(c.format));
    const std::vector<u8> image = RandomImage(c.kind, c.colours, random);

    const EncodedTexture encoded = Encode(image, WIDTH, HEIGHT, c.format, c.paletteFormat);
    const std::vector<u8> decoded =
        Decode(encoded.texels, WIDTH, HEIGHT, c.format, c.paletteFormat, encoded.palette);
    ASSERT_EQ(decoded.size(), image.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
        ASSERT_LE(std::abs(int{decoded[i]} - int{image[i]}), c.tolerance[i % 4])
            << "texel " << i / 4 % WIDTH << ", " << i / 4 / WIDTH << " channel " << i % 4;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TexelRoundTripLossy, testing::ValuesIn(LOSSY_CASES),
                         [](const testing::TestParamInfo<LossyCase>& info) {
                             return std::string(info.param.name);
                         });

// Gradients, as the compressed format is made for: within each 4 x 4 block the colour
// changes in equal steps along x only, so every colour lies on the line between the block's
// end colours. What is left is the rounding of the end colours to RGB565 (4 for 5 bits) and
// the truncated thirds (1 more).
TEST(TexelRoundTripCmpr, GradientsStayClose) {
    constexpr u16 SIDE = 32;
    std::vector<u8> image;
    for (int y = 0; y < SIDE; ++y) {
        const int band = y / 4 * 8;
        for (int x = 0; x < SIDE; ++x) {
            image.insert(image.end(), {static_cast<u8>(x * 6 + band), static_cast<u8>(250 - x * 5),
                                       static_cast<u8>(40 + x * 3 + band), 255});
        }
    }
    const EncodedTexture encoded = Encode(image, SIDE, SIDE, TexelFormat::CMPR, TlutFormat::IA8);
    const std::vector<u8> decoded =
        Decode(encoded.texels, SIDE, SIDE, TexelFormat::CMPR, TlutFormat::IA8, {});
    ASSERT_EQ(decoded.size(), image.size());
    int worst = 0;
    for (std::size_t i = 0; i < image.size(); ++i) {
        worst = std::max(worst, std::abs(int{decoded[i]} - int{image[i]}));
    }
    EXPECT_LE(worst, 5);
}

// Alpha is all or nothing: texels below half alpha become transparent black, the others
// opaque.
TEST(TexelRoundTripCmpr, AlphaBecomesTransparentOrOpaque) {
    TestRandom random(7);
    const std::vector<u8> image = RandomImage(ImageKind::Any, 0, random);
    const EncodedTexture encoded = Encode(image, WIDTH, HEIGHT, TexelFormat::CMPR, TlutFormat::IA8);
    const std::vector<u8> decoded =
        Decode(encoded.texels, WIDTH, HEIGHT, TexelFormat::CMPR, TlutFormat::IA8, {});
    ASSERT_EQ(decoded.size(), image.size());
    for (std::size_t i = 0; i < image.size(); i += 4) {
        if (image[i + 3] < 128) {
            EXPECT_EQ(std::vector<u8>(decoded.begin() + i, decoded.begin() + i + 4),
                      std::vector<u8>(4, 0));
        } else {
            EXPECT_EQ(decoded[i + 3], 255);
        }
    }
}

}  // namespace
