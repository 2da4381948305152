#include "TexelTestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<u8> Solid(int texels, std::vector<u8> colour) {
    std::vector<u8> image;
    for (int i = 0; i < texels; ++i) {
        image.insert(image.end(), colour.begin(), colour.end());
    }
    return image;
}

struct RefusalCase {
    const char* name;
    std::vector<u8> image;
    u32 width;
    u32 height;
    u32 format;
    u32 paletteFormat;
};

std::vector<RefusalCase> RefusalCases() {
    std::vector<u8> seventeenColours;
    for (u8 i = 0; i < 17; ++i) {
        seventeenColours.insert(seventeenColours.end(), {u8(i * 15), 0, 0, 255});
    }
    return {
        {"UnknownFormat", Solid(16, {1, 2, 3, 4}), 4, 4, 7, 0},
        {"UnknownPaletteFormat", Solid(16, {1, 2, 3, 4}), 4, 4, GX_TF_C8, 3},
        {"NoWidth", {}, 0, 4, GX_TF_RGBA8, 0},
        {"TooWide", Solid(65536, {1, 2, 3, 4}), 65536, 1, GX_TF_I8, 0},
        {"ShortImage", Solid(15, {1, 2, 3, 4}), 4, 4, GX_TF_RGBA8, 0},
        {"LongImage", Solid(17, {1, 2, 3, 4}), 4, 4, GX_TF_RGBA8, 0},
        {"MoreColoursThanC4Reaches", seventeenColours, 17, 1, GX_TF_C4, GX_TL_RGB565},
    };
}

class TexelEncoderRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(TexelEncoderRefusal, ReportsAndLeavesTheOutputAlone) {
    const RefusalCase& c = GetParam();
    EncodedTexture encoded;
    encoded.texels = {9};
    std::string error;
    EXPECT_FALSE(TexelEncoder::Encode(c.image, c.width, c.height, TexelFormat(c.format),
                                      TlutFormat(c.paletteFormat), encoded, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(encoded.texels, std::vector<u8>{9});
    EXPECT_TRUE(encoded.palette.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TexelEncoderRefusal, testing::ValuesIn(RefusalCases()),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// The palette lists colours as they are first met, rows top first; padding repeats the last
// column and row, so it adds no colour and its indices are those of the edge.
TEST(TexelEncoder, PalettesFollowTheImageAndPaddingRepeatsTheEdge) {
    const std::vector<u8> image = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
    const EncodedTexture encoded = Encode(image, 2, 1, TexelFormat::C4, TlutFormat::RGB565);

    EXPECT_EQ(encoded.paletteCount, 2u);
    EXPECT_EQ(encoded.palette, (std::vector<u8>{0xF8, 0x00, 0x00, 0x1F}));
    std::vector<u8> expected;
    for (int row = 0; row < 8; ++row) {
        expected.insert(expected.end(), {0x01, 0x11, 0x11, 0x11});
    }
    EXPECT_EQ(encoded.texels, expected);
}

// A block of two colours in four-colour mode, the larger RGB565 value first; a block of one
// colour with transparency in three-colour mode, the opaque colour at index 0 or 1 and the
// transparent texels at 3.
TEST(TexelEncoder, CmprBlocksPickTheirModeByTransparency) {
    std::vector<u8> image;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (x < 4) {
                image.insert(image.end(), {u8(x < 2 ? 0 : 255), 0, u8(x < 2 ? 255 : 0), 255});
            } else {
                image.insert(image.end(), {0, 255, 0, u8(y == 0 ? 0 : 255)});
            }
        }
    }
    const EncodedTexture encoded = Encode(image, 8, 4, TexelFormat::CMPR, TlutFormat::IA8);

    ASSERT_EQ(encoded.texels.size(), 32u);
    EXPECT_EQ(std::vector<u8>(encoded.texels.begin(), encoded.texels.begin() + 16),
              (std::vector<u8>{0xF8, 0x00, 0x00, 0x1F, 0x50, 0x50, 0x50, 0x50,  //
                               0x07, 0xE0, 0x07, 0xE0, 0xFF, 0x00, 0x00, 0x00}));
}

}  // namespace
