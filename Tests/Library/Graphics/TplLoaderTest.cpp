/*
 * Tests TplLoader by writing TPL files with the Tpl and TplTexture helpers and reading them
 * through a MemFile. The first texture of a file becomes a packed image whose texels match the
 * file. Colour-index textures become I4 or I8 images whose palette fills the whole table. Files
 * with a wrong signature, no textures, a cut end or an unsupported texel or palette format answer
 * null.
 */
#include "ImageTestFiles.h"

#include "Library/File/MemFile.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/TplLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ImageTestFiles;

// The bytes are taken by value and freed on return, so later checks of pixels pass only if the
// image holds its own copy.
std::unique_ptr<Image> ReadTpl(std::vector<u8> bytes) {
    MemFile file;
    file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    return std::unique_ptr<Image>(TplLoader::Instance()->ReadImage(&file));
}

TEST(TplLoaderTest, TheFirstTextureBecomesAPackedImage) {
    const TplWriter::Texture cmpr = TplTexture(12, 8, TexelFormat::CMPR);
    const auto image = ReadTpl(Tpl({cmpr, TplTexture(4, 4, TexelFormat::RGBA8)}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 12);
    EXPECT_EQ(image->height, 8);
    EXPECT_EQ(image->format, FORMAT_DXT1);
    EXPECT_TRUE(image->IsPacked());
    // A CMPR texture loads as DXT1 with alpha off.
    EXPECT_FALSE(image->GetUseAlpha());
    EXPECT_EQ(image->palette, nullptr);
    ASSERT_EQ(image->GetPixelBytes(), cmpr.texels.size());
    EXPECT_EQ(BytesAt(image->pixels, cmpr.texels.size()), cmpr.texels);
}

TEST(TplLoaderTest, OtherTexelFormatsKeepTheirOwnFormat) {
    const struct {
        TexelFormat texel;
        ImageFormat format;
    } cases[] = {
        {TexelFormat::RGBA8, FORMAT_A8R8G8B8}, {TexelFormat::RGB565, FORMAT_R5G6B5},
        {TexelFormat::RGB5A3, FORMAT_RGB5A3},  {TexelFormat::I8, FORMAT_L8},
        {TexelFormat::IA8, FORMAT_LA8},        {TexelFormat::I4, FORMAT_L4},
    };
    for (const auto& c : cases) {
        // A size of 6x5 is not a whole number of tiles for these formats, so the pixel byte count
        // must follow the written texels.
        const TplWriter::Texture texture = TplTexture(6, 5, c.texel);
        const auto image = ReadTpl(Tpl({texture}));
        ASSERT_NE(image, nullptr) << static_cast<u32>(c.texel);
        EXPECT_EQ(image->format, c.format);
        EXPECT_TRUE(image->IsPacked());
        ASSERT_EQ(image->GetPixelBytes(), texture.texels.size());
        EXPECT_EQ(BytesAt(image->pixels, texture.texels.size()), texture.texels);
    }
}

TEST(TplLoaderTest, ColourIndexTexturesBringTheirPalette) {
    const struct {
        TexelFormat texel;
        TlutFormat tlut;
        ImageFormat format;
        PaletteFormat paletteFormat;
        // Full table size: 16 two-byte entries for C4 give 32 bytes, and 256 for C8 give 512.
        u32 table;
    } cases[] = {
        {TexelFormat::C4, TlutFormat::RGB565, FORMAT_I4, PALETTEFORMAT_R5G6B5, 32},
        {TexelFormat::C8, TlutFormat::IA8, FORMAT_I8, PALETTEFORMAT_IA8, 512},
    };
    for (const auto& c : cases) {
        const TplWriter::Texture texture = TplTexture(8, 8, c.texel, c.tlut, 7);
        const auto image = ReadTpl(Tpl({texture}));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->format, c.format);
        EXPECT_EQ(image->paletteFormat, c.paletteFormat);
        ASSERT_EQ(image->GetPaletteBytes(), c.table);
        // The file's entries, then the rest of the table empty.
        std::vector<u8> table = texture.palette;
        // Expected table: the file's entries, padded with zeros to the full size.
        table.resize(c.table, 0);
        EXPECT_EQ(BytesAt(image->palette, c.table), table);
    }
    // Palettes of RGB5A3 entries have no palette format of the game's.
    EXPECT_EQ(ReadTpl(Tpl({TplTexture(8, 8, TexelFormat::C8, TlutFormat::RGB5A3)})), nullptr);
}

TEST(TplLoaderTest, FilesThatDoNotBindOrHoldNoTextureAnswerNull) {
    std::vector<u8> good = Tpl({TplTexture(8, 8, TexelFormat::CMPR)});
    std::vector<u8> badMagic = good;
    // Alters one byte of the signature.
    badMagic[3] = 0;
    std::vector<u8> noTextures = good;
    // Sets the low byte of the texture count to zero.
    noTextures[7] = 0;
    std::vector<u8> cut(good.begin(), good.end() - 1);
    std::vector<u8> c14x2 = good;
    c14x2[good[15] + 7] = 10;  // the first texture's format: C14X2, which no image holds
    // The empty file must also answer null.
    for (const auto& file : {std::vector<u8>{}, badMagic, noTextures, cut, c14x2}) {
        EXPECT_EQ(ReadTpl(file), nullptr);
    }
}

}  // namespace
