#include "Library/Graphics/Image.h"
#include "Library/Graphics/MemoryImage.h"
#include "Library/Graphics/wii/PaletteManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

TEST(ImageTest, ANewImageIsEmpty) {
    const Image image;
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.format, FORMAT_NONE);
    EXPECT_EQ(image.paletteFormat, PALETTEFORMAT_NONE);
    EXPECT_FALSE(image.GetUseAlpha());
    EXPECT_FALSE(image.IsPacked());
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.palette, nullptr);
}

TEST(ImageTest, DepthsOfEveryFormat) {
    const struct {
        ImageFormat format;
        int bits;
    } cases[] = {
        {FORMAT_I1, 0},       {FORMAT_I2, 0},          {FORMAT_I4, 4},
        {FORMAT_I8, 8},       {FORMAT_R5G5B5, 16},     {FORMAT_R5G6B5, 16},
        {FORMAT_RGB5A3, 16},  {FORMAT_A8R8G8B8, 32},   {FORMAT_DXT1, 4},
        {FORMAT_DXT3, 8},     {FORMAT_DXT5, 8},        {FORMAT_L8, 8},
        {FORMAT_LA8, 16},     {FORMAT_L4, 4},          {FORMAT_FLOAT_A16R16G16B16, 0},
        {FORMAT_FLOAT_R32, 0}, {FORMAT_FLOAT_R32G32, 64}, {FORMAT_NONE, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Image::GetDepth(c.format), c.bits) << c.format;
    }
    EXPECT_EQ(Image::GetPaletteDepth(PALETTEFORMAT_A8R8G8B8), 32);
    EXPECT_EQ(Image::GetPaletteDepth(PALETTEFORMAT_R5G6B5), 16);
    EXPECT_EQ(Image::GetPaletteDepth(PALETTEFORMAT_IA8), 16);
    EXPECT_EQ(Image::GetPaletteDepth(PALETTEFORMAT_R5G5B5), 0);
    EXPECT_EQ(Image::GetPaletteDepth(PALETTEFORMAT_NONE), 0);
    EXPECT_TRUE(Image::IsPalettized(FORMAT_I4));
    EXPECT_TRUE(Image::IsPalettized(FORMAT_I8));
    EXPECT_FALSE(Image::IsPalettized(FORMAT_L8));
}

TEST(ImageTest, CreateGivesBlocksByFormat) {
    Image image;
    image.Create(16, 16, FORMAT_I8, false, PALETTEFORMAT_NONE);
    EXPECT_EQ(image.stride, 16);
    EXPECT_EQ(image.GetPixelBytes(), 256u);
    EXPECT_EQ(image.paletteFormat, PALETTEFORMAT_R5G6B5);
    EXPECT_EQ(image.GetPaletteBytes(), 512u);
    ASSERT_NE(image.palette, nullptr);
    // The palette block has room for the identification words after the table.
    image.StampPaletteId();

    image.Create(8, 4, FORMAT_A8R8G8B8, true, PALETTEFORMAT_NONE);
    EXPECT_EQ(image.stride, 32);
    EXPECT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.palette, nullptr);
    EXPECT_TRUE(image.GetUseAlpha());

    image.Create(8, 4, FORMAT_FLOAT_R32, false, PALETTEFORMAT_NONE);
    EXPECT_EQ(image.pixels, nullptr);
}

TEST(ImageTest, APackedImageHoldsWholeTiles) {
    Image image;
    image.SetPacked(true);
    image.Create(4, 4, FORMAT_DXT1, false, PALETTEFORMAT_NONE);
    EXPECT_EQ(image.GetPixelBytes(), 32u);  // one 8 x 8 block of four bits a texel
    image.Create(5, 4, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    EXPECT_EQ(image.GetPixelBytes(), 128u);  // two 4 x 4 tiles of 64 bytes
    EXPECT_TRUE(image.IsPacked());
}

TEST(ImageTest, ResizeKeepsTheRowsAndZeroesTheRest) {
    Image image;
    image.Create(2, 2, FORMAT_L8, false, PALETTEFORMAT_NONE);
    image.pixels[0] = 1;
    image.pixels[1] = 2;
    image.pixels[2] = 3;
    image.pixels[3] = 4;
    image.Resize(2, 4);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.stride, 2);
    EXPECT_EQ(std::vector<u8>(image.pixels, image.pixels + 8),
              (std::vector<u8>{1, 2, 3, 4, 0, 0, 0, 0}));
    image.Resize(3, 4);  // another width is refused
    EXPECT_EQ(image.width, 2);
}

TEST(ImageTest, DeepClonesOwnTheirBlocksShallowOnesShare) {
    Image image;
    image.SetPacked(true);
    image.Create(4, 4, FORMAT_I4, true, PALETTEFORMAT_IA8);
    EXPECT_EQ(image.GetPixelBytes(), 32u);
    std::fill(image.pixels, image.pixels + image.GetPixelBytes(), u8{7});
    std::fill(image.palette, image.palette + image.GetPaletteBytes(), u8{9});
    image.StampPaletteId();

    std::unique_ptr<Image> deep(image.Clone(true));
    EXPECT_NE(deep->pixels, image.pixels);
    EXPECT_EQ(deep->pixels[0], 7);
    EXPECT_TRUE(deep->IsPacked());
    EXPECT_EQ(deep->paletteFormat, PALETTEFORMAT_IA8);
    // The table and its identification words travel together.
    EXPECT_EQ(std::vector<u8>(deep->palette, deep->palette + 48),
              std::vector<u8>(image.palette, image.palette + 48));

    Image* shallow = image.Clone(false);
    EXPECT_EQ(shallow->pixels, image.pixels);
    shallow->Set(0, 0, 0, FORMAT_NONE, nullptr, false, PALETTEFORMAT_NONE, nullptr);
    delete shallow;
}

TEST(ImageTest, AMemoryImageNeverFreesWhatItPointsAt) {
    std::vector<u8> owner(64, 5);
    {
        MemoryImage image;
        image.Set(4, 4, 16, FORMAT_L8, owner.data(), false, PALETTEFORMAT_NONE, nullptr);
        image.Destroy();
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.width, 4);
        image.Set(4, 4, 16, FORMAT_L8, owner.data(), false, PALETTEFORMAT_NONE, owner.data());
    }
    EXPECT_EQ(owner[0], 5);
}

TEST(ImageTest, EqualPalettesGetEqualIdentificationWords) {
    Image a;
    Image b;
    Image c;
    for (Image* image : {&a, &b, &c}) {
        image->Create(2, 2, FORMAT_I8, false, PALETTEFORMAT_R5G6B5);
        std::fill(image->palette, image->palette + 512, u8{1});
    }
    c.palette[100] = 2;
    for (Image* image : {&a, &b, &c}) {
        image->StampPaletteId();
    }
    EXPECT_EQ(std::vector<u8>(a.palette + 512, a.palette + 528),
              std::vector<u8>(b.palette + 512, b.palette + 528));
    EXPECT_NE(std::vector<u8>(a.palette + 512, a.palette + 528),
              std::vector<u8>(c.palette + 512, c.palette + 528));
}

// The palette manager reads a whole 256-entry table and the words after it from any palette
// it is handed: blocks an image owns hold that much, with words that tell tables apart.
TEST(ImageTest, OwnedPaletteBlocksHoldWhatThePaletteManagerReads) {
    constexpr u32 DEVICE = Image::DEVICE_TABLE_BYTES;
    std::vector<u8> file(DEVICE + Image::PALETTE_ID_BYTES, 0xCC);  // the table, then foreign bytes
    MemoryImage inFile;
    const struct {
        ImageFormat format;
        PaletteFormat paletteFormat;
    } cases[] = {{FORMAT_I4, PALETTEFORMAT_R5G6B5},
                 {FORMAT_I4, PALETTEFORMAT_A8R8G8B8},
                 {FORMAT_I8, PALETTEFORMAT_R5G5B5},  // entries of no known size
                 {FORMAT_I8, PALETTEFORMAT_IA8}};
    PaletteManager* palettes = PaletteManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << "/" << c.paletteFormat);
        palettes->Exit();
        u8 pixels[32] = {};
        inFile.Set(8, 4, 8, c.format, pixels, false, c.paletteFormat, file.data());
        const u32 table = inFile.GetPaletteBytes();
        std::unique_ptr<Image> a(inFile.Clone(true));
        ASSERT_NE(a->palette, nullptr);
        // The file's words after the table come along.
        EXPECT_EQ(0, std::memcmp(a->palette + table, file.data() + table, Image::PALETTE_ID_BYTES));
        file[0] ^= 1;
        std::unique_ptr<Image> b(inFile.Clone(true));
        const u32 slotA = palettes->Add(a->palette, c.paletteFormat == PALETTEFORMAT_R5G6B5 ? -1 : 0);
        const u32 slotB = palettes->Add(b->palette, c.paletteFormat == PALETTEFORMAT_R5G6B5 ? -1 : 0);
        ASSERT_NE(slotA, PaletteManager::NO_SLOT);
        // A whole device table keeps the file's words (equal here); a shorter one gets
        // words from its bytes, so tables that differ take two slots. A format that gives
        // the table no bytes copies none: all such palettes are alike.
        EXPECT_EQ(slotA != slotB, table > 0 && table < DEVICE);
        // Each Image also stamps its own words where the manager reads them.
        Image created;
        created.Create(8, 4, c.format, false, c.paletteFormat);
        std::memset(created.palette, 3, table);
        created.StampPaletteId();
        EXPECT_EQ(palettes->Add(created.palette, 0), palettes->Add(created.palette, 0));
    }
    palettes->Exit();
}

}  // namespace
