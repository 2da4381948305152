#include "TextureTestSetup.h"

#include "Library/Graphics/Image.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/wii/PaletteManager.h"
#include "Tools/Texture/TplWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

class TextureManagerTest : public TextureTestSetup {};

TEST_F(TextureManagerTest, CalcMipLevelsCountsWhileBothSidesHalve) {
    const struct {
        int width, height, requested, expected;
    } cases[] = {
        {256, 64, 0, 7}, {1, 1, 0, 1}, {8, 8, 3, 3}, {2, 2, 0, 2}, {256, 1, 0, 1}, {64, 64, 0, 7}, {100, 60, 0, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager->CalcMipLevels(c.width, c.height, c.requested), c.expected)
            << c.width << " x " << c.height << ", " << c.requested;
    }
}

TEST_F(TextureManagerTest, MissingTextureIsFourByFourOpaqueRed) {
    Texture* missing = manager->LoadMissingTexture();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetWidth(), 4);
    EXPECT_EQ(missing->GetHeight(), 4);
    EXPECT_EQ(missing->GetFormat(), FORMAT_A8R8G8B8);
    EXPECT_EQ(missing->GetMipLevels(), 1);
    EXPECT_EQ(missing->GetState(), RESOURCE_STATE_READY);
    const u8* texels = HandleOf(missing)->buffer;
    ASSERT_NE(texels, nullptr);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(texels[i], i < 32 ? 0xFF : 0x00) << "byte " << i;
    }
    // The manager keeps its own reference; each call adds one for the caller.
    EXPECT_EQ(missing->GetReferenceCount(), 2);
    EXPECT_EQ(manager->LoadMissingTexture(), missing);
    EXPECT_EQ(missing->GetReferenceCount(), 3);
    missing->RemoveReference();
    missing->RemoveReference();
}

TEST_F(TextureManagerTest, SameFileLoadsOnceAndCountsItsHolders) {
    Put("common/tex/a.tga", Tga(Solid(8, 8, 0x336699FF), 8, 8));
    Texture* first = manager->Load("common/TEX/A.tga", 1, false, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(first->GetState(), RESOURCE_STATE_READY);
    EXPECT_EQ(first->GetName(), String("common/tex/a.tga"));
    EXPECT_EQ(manager->Count(), baseCount + 1);

    Texture* second = manager->Load("common/tex/a.tga", 1, false, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(manager->Count(), baseCount + 1);

    Texture* found = manager->Find("common/tex/a.tga");
    EXPECT_EQ(found, first);
    EXPECT_EQ(first->GetReferenceCount(), 3);
    EXPECT_EQ(manager->Find("common/tex/A.tga"), nullptr);  // names compare exactly

    for (int i = 0; i < 3; ++i) {
        first->RemoveReference();
    }
    EXPECT_EQ(manager->Count(), baseCount);
    EXPECT_EQ(manager->FindIndex("common/tex/a.tga"), -1);
}

TEST_F(TextureManagerTest, TgaReachesTheDeviceTiled) {
    // 8 x 4 texels: two 4 x 4 tiles, each 32 bytes of A, R pairs then 32 of G, B pairs.
    Put("common/tex/two.tga", Tga(Quadrants(8, 4, {0x10203040, 0x50607080, 0x10203040, 0x50607080}), 8, 4));
    Texture* texture = manager->Load("common/tex/two.tga", 1, false, false);
    ASSERT_NE(texture, nullptr);
    const u8* texels = HandleOf(texture)->buffer;
    ASSERT_NE(texels, nullptr);
    const struct {
        int tile;
        u8 a, r, g, b;
    } tiles[] = {{0, 0x40, 0x10, 0x20, 0x30}, {1, 0x80, 0x50, 0x60, 0x70}};
    for (const auto& t : tiles) {
        const u8* tile = texels + t.tile * 64;
        for (int texel = 0; texel < 16; ++texel) {
            EXPECT_EQ(tile[texel * 2], t.a) << t.tile << "/" << texel;
            EXPECT_EQ(tile[texel * 2 + 1], t.r) << t.tile << "/" << texel;
            EXPECT_EQ(tile[32 + texel * 2], t.g) << t.tile << "/" << texel;
            EXPECT_EQ(tile[32 + texel * 2 + 1], t.b) << t.tile << "/" << texel;
        }
    }
    texture->RemoveReference();
}

// Small files arrive in memory and are read where they lie; large ones through a buffered
// disc file into a block of their own.
TEST_F(TextureManagerTest, TimgLevelsArriveAsWritten) {
    const struct {
        std::uint32_t side;
        int levels;
    } cases[] = {{16, 3}, {256, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        const Bytes file = Timg(c.side, c.side, c.levels, 0xFF8000FF);
        const std::string path = "wii/tex/orange" + std::to_string(c.side) + ".timg";
        Put(path, file);
        Texture* texture = manager->Load(path.c_str(), 0, false, false);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetState(), RESOURCE_STATE_READY);
        EXPECT_EQ(texture->GetMipLevels(), c.levels);
        EXPECT_EQ(texture->GetWidth(), int(c.side));
        EXPECT_EQ(texture->GetFormat(), FORMAT_A8R8G8B8);
        EXPECT_TRUE(texture->HasName(path.c_str()));
        TextureHandle* handle = HandleOf(texture);
        ASSERT_NE(handle, nullptr);
        // Every tile of every level reads A=FF R=FF in its first half and G=80 B=00 in the
        // second.
        for (int level = 0; level < c.levels; ++level) {
            const u8* tile = handle->buffer + handle->CalcLevelOffset(level);
            const int side = int(c.side) >> level;
            const int lastTile = (side / 4) * (side / 4) - 1;
            for (int t : {0, lastTile}) {
                EXPECT_EQ(tile[t * 64], 0xFF) << level << "/" << t;
                EXPECT_EQ(tile[t * 64 + 31], 0xFF) << level << "/" << t;
                EXPECT_EQ(tile[t * 64 + 32], 0x80) << level << "/" << t;
                EXPECT_EQ(tile[t * 64 + 63], 0x00) << level << "/" << t;
            }
        }
        texture->RemoveReference();
    }
}

// Levels smaller than one tile still fill their tile: texel (0, 1) of a 2 x 2 level lies a
// whole tile row (four texels) after texel (0, 0).
TEST_F(TextureManagerTest, LevelsSmallerThanATileKeepTheirTexels) {
    const std::vector<std::uint32_t> colours = {0x102030FF, 0x405060FF, 0x708090FF, 0xA0B0C0FF};
    TimgWriter::Group group;
    for (std::uint32_t side : {8u, 4u, 2u, 1u}) {
        TimgWriter::Image image;
        std::string error;
        ASSERT_TRUE(TimgWriter::Packed(Quadrants(side, side, colours), side, side, TexelFormat::RGBA8,
                                       TlutFormat::RGB565, image, error))
            << error;
        group.push_back(image);
    }
    Bytes file;
    std::string error;
    ASSERT_TRUE(TimgWriter::Write({group}, 2, file, error)) << error;
    Put("wii/small.timg", file);
    Texture* texture = manager->Load("wii/small.timg", 0, false, false);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetMipLevels(), 4);
    const TextureHandle* handle = HandleOf(texture);
    const u8* level2 = handle->buffer + handle->CalcLevelOffset(2);
    const struct {
        int offset;
        u8 r, g;
    } texels[] = {{0, 0x10, 0x20}, {2, 0x40, 0x50}, {8, 0x70, 0x80}, {10, 0xA0, 0xB0}};
    for (const auto& t : texels) {
        EXPECT_EQ(level2[t.offset + 1], t.r) << t.offset;
        EXPECT_EQ(level2[32 + t.offset], t.g) << t.offset;
    }
    const u8* level3 = handle->buffer + handle->CalcLevelOffset(3);
    EXPECT_EQ(level3[1], 0xA0);  // one texel: the quadrant rule picks the bottom right
    texture->RemoveReference();
}

TEST_F(TextureManagerTest, AbsentFilesFallBackOnlyWhenAsked) {
    Texture* missing = manager->LoadMissingTexture();
    const int references = missing->GetReferenceCount();
    for (const char* name : {"common/none.timg", "common/none.tga"}) {
        SCOPED_TRACE(name);
        const int warnings = Warnings();
        Texture* fallback = manager->Load(name, 1, false, true);
        EXPECT_EQ(fallback, missing);
        EXPECT_EQ(missing->GetReferenceCount(), references + 1);
        EXPECT_GT(Warnings(), warnings);
        fallback->RemoveReference();
        EXPECT_EQ(manager->Load(name, 1, false, false), nullptr);
        EXPECT_EQ(manager->FindIndex(name), -1);
    }
    EXPECT_EQ(manager->Count(), baseCount);
    missing->RemoveReference();
}

// A file that does not decode is reported, answers the fallback and is not listed under its
// path, so that a fixed file is read again on the next load.
TEST_F(TextureManagerTest, FilesThatDoNotDecodeAreNotRegistered) {
    Bytes badSignature = Timg(8, 8, 1, 0xFFFFFFFF);
    badSignature[0] = 0x12;
    Bytes emptyTga = Tga(Solid(4, 4, 0xFFFFFFFF), 4, 4);
    emptyTga.resize(10);
    const struct {
        const char* path;
        Bytes bytes;
    } cases[] = {
        {"common/bad.timg", badSignature},
        {"common/short.timg", Bytes(badSignature.begin(), badSignature.begin() + 5)},
        {"common/short.tga", emptyTga},
    };
    Texture* missing = manager->LoadMissingTexture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Put(c.path, c.bytes);
        const int warnings = Warnings();
        Texture* answer = manager->Load(c.path, 1, false, true);
        EXPECT_EQ(answer, missing);
        EXPECT_GT(Warnings(), warnings);
        answer->RemoveReference();
        EXPECT_EQ(manager->Load(c.path, 1, false, false), nullptr);
        EXPECT_EQ(manager->FindIndex(c.path), -1);
        EXPECT_EQ(manager->Count(), baseCount);
    }
    // Mended, the same path loads.
    Put("common/bad.timg", Timg(8, 8, 1, 0xFFFFFFFF));
    Texture* fixed = manager->Load("common/bad.timg", 1, false, false);
    ASSERT_NE(fixed, nullptr);
    EXPECT_NE(fixed, missing);
    fixed->RemoveReference();
    missing->RemoveReference();
}

TEST_F(TextureManagerTest, SidesRiseToPowersOfTwoOnlyWithMipLevels) {
    Texture* single = manager->Create(100, 60, FORMAT_A8R8G8B8, 1);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetWidth(), 100);
    EXPECT_EQ(single->GetHeight(), 60);
    Texture* chain = manager->Create(100, 60, FORMAT_A8R8G8B8, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetWidth(), 128);
    EXPECT_EQ(chain->GetHeight(), 64);
    EXPECT_EQ(chain->GetMipLevels(), 6);
    single->RemoveReference();
    chain->RemoveReference();
}

// Raised sides keep the picture in the top-left corner of the level, the rest zero; each tile
// of four-byte texels holds 16 A, R pairs, then 16 G, B pairs.
TEST_F(TextureManagerTest, RaisedTexturesHoldTheirPictureTopLeft) {
    Image image;
    image.Create(12, 12, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    for (int i = 0; i < 12 * 12; ++i) {
        std::memcpy(image.GetPixels() + i * 4, "\xFF\x20\x40\x60", 4);
    }
    Texture* texture = manager->Create(std::vector<Image*>{&image, &image});
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetWidth(), 16);
    const u8* texels = HandleOf(texture)->buffer;
    const struct {
        int tile, texel;
        u8 a, r;
    } cases[] = {{0, 0, 0xFF, 0x20}, {2, 15, 0xFF, 0x20}, {3, 0, 0, 0}, {15, 5, 0, 0}, {10, 0, 0xFF, 0x20}};
    for (const auto& c : cases) {
        EXPECT_EQ(texels[c.tile * 64 + c.texel * 2], c.a) << c.tile << "/" << c.texel;
        EXPECT_EQ(texels[c.tile * 64 + c.texel * 2 + 1], c.r) << c.tile << "/" << c.texel;
    }
    texture->RemoveReference();
}

TEST_F(TextureManagerTest, FormatsTheDeviceLacksAreWidenedOrRefused) {
    Texture* widened = manager->Create(8, 8, FORMAT_R5G5B5, 1);
    ASSERT_NE(widened, nullptr);
    EXPECT_EQ(widened->GetFormat(), FORMAT_A8R8G8B8);
    widened->RemoveReference();
    EXPECT_EQ(manager->IsFormatConvertable(FORMAT_DXT3), FORMAT_NONE);
    EXPECT_EQ(manager->IsFormatConvertable(FORMAT_RGB5A3), FORMAT_A8R8G8B8);
    const int errors = Errors();
    EXPECT_EQ(manager->Create(8, 8, FORMAT_DXT3, 1), nullptr);
    EXPECT_GT(Errors(), errors);
    EXPECT_EQ(manager->Count(), baseCount);
}

// Four-bit indices reach the device as four-byte texels, read from rows or from the device's
// 8 x 8 tiles (the left texel of a pair in the high half), through palettes of every kind the
// image files give.
TEST_F(TextureManagerTest, FourBitIndicesArriveWidened) {
    const struct {
        PaletteFormat palette;
        u32 entryBytes;
        u8 entry[4];
        u8 argb[4];
    } palettes[] = {
        {PALETTEFORMAT_IA8, 2, {0x80, 0x40}, {0x80, 0x40, 0x40, 0x40}},
        {PALETTEFORMAT_R5G6B5, 2, {0xF8, 0x1F}, {0xFF, 0xFF, 0x00, 0xFF}},
        {PALETTEFORMAT_A8R8G8B8, 4, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x44}},
    };
    for (const bool packed : {false, true}) {
        for (const auto& p : palettes) {
            SCOPED_TRACE(testing::Message() << "packed " << packed << ", palette " << int(p.palette));
            Image image;
            image.SetPacked(packed);
            image.Create(16, 8, FORMAT_I4, true, p.palette);
            std::memset(image.GetPixels(), 0, image.GetPixelBytes());
            std::memset(image.GetPalette(), 0, image.GetPaletteBytes());
            std::memcpy(image.GetPalette() + 5 * p.entryBytes, p.entry, p.entryBytes);
            // Texel (9, 6) takes entry 5; it is the right one of its pair, in the second tile.
            image.GetPixels()[packed ? 32 + 6 * 4 + 0 : 6 * 8 + 4] = 0x05;
            Texture* texture = manager->Create(std::vector<Image*>{&image});
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->GetFormat(), FORMAT_A8R8G8B8);
            EXPECT_EQ(texture->GetWidth(), 16);
            // On the device (4 x 4 tiles of four bytes), (9, 6) is texel 9 of tile 6 and (8, 6)
            // texel 8 beside it.
            const u8* tile = HandleOf(texture)->buffer + 6 * 64;
            EXPECT_EQ(tile[9 * 2], p.argb[0]);
            EXPECT_EQ(tile[9 * 2 + 1], p.argb[1]);
            EXPECT_EQ(tile[32 + 9 * 2], p.argb[2]);
            EXPECT_EQ(tile[32 + 9 * 2 + 1], p.argb[3]);
            EXPECT_EQ(tile[8 * 2 + 1], 0x00);
            texture->RemoveReference();
        }
    }
}

// Five-bit colours the device does not take are widened in rows and then tiled, so each texel
// lands where the device reads it.
TEST_F(TextureManagerTest, FiveBitColoursArriveWidenedAndTiled) {
    Image image;
    image.Create(8, 8, FORMAT_R5G5B5, false, PALETTEFORMAT_NONE);
    for (int i = 0; i < 64; ++i) {
        std::memcpy(image.GetPixels() + i * 2, "\x1F\x00", 2);  // blue, low byte first
    }
    std::memcpy(image.GetPixels() + (6 * 8 + 5) * 2, "\x00\x7C", 2);  // (5, 6) red
    Texture* texture = manager->Create(std::vector<Image*>{&image});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetFormat(), FORMAT_A8R8G8B8);
    const u8* texels = HandleOf(texture)->buffer;
    const struct {
        int tile, texel;
        u8 a, r, g, b;
    } cases[] = {{3, 9, 0xFF, 0xF8, 0x00, 0x00}, {3, 8, 0xFF, 0x00, 0x00, 0xF8}, {0, 0, 0xFF, 0x00, 0x00, 0xF8}};
    for (const auto& c : cases) {
        const u8* tile = texels + c.tile * 64;
        EXPECT_EQ(tile[c.texel * 2], c.a) << c.tile << "/" << c.texel;
        EXPECT_EQ(tile[c.texel * 2 + 1], c.r) << c.tile << "/" << c.texel;
        EXPECT_EQ(tile[32 + c.texel * 2], c.g) << c.tile << "/" << c.texel;
        EXPECT_EQ(tile[32 + c.texel * 2 + 1], c.b) << c.tile << "/" << c.texel;
    }
    texture->RemoveReference();
}

// Linear intensity images are tiled like the console's own: one-byte texels in 8 x 4 tiles,
// two-byte texels in 4 x 4.
TEST_F(TextureManagerTest, IntensityImagesAreTiled) {
    const struct {
        ImageFormat format;
        int x, y, tiledOffset;
    } cases[] = {{FORMAT_L8, 11, 5, 3 * 32 + 1 * 8 + 3}, {FORMAT_LA8, 5, 6, 5 * 32 + 9 * 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        Image image;
        image.Create(16, 8, c.format, c.format == FORMAT_LA8, PALETTEFORMAT_NONE);
        const int bytes = Image::GetDepth(c.format) / 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                for (int b = 0; b < bytes; ++b) {
                    image.GetPixels()[y * image.GetStride() + x * bytes + b] = u8(b == 0 ? y * 16 + x : 0xEE);
                }
            }
        }
        Texture* texture = manager->Create(std::vector<Image*>{&image});
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetFormat(), c.format);
        EXPECT_EQ(HandleOf(texture)->buffer[c.tiledOffset], c.y * 16 + c.x);
        texture->RemoveReference();
    }
}

// Eight-bit indices go to the device with their palette, loaded in the entry format it holds.
TEST_F(TextureManagerTest, PalettesLoadInTheirOwnEntryFormat) {
    const struct {
        TlutFormat tlut;
        int mode;
    } cases[] = {{TlutFormat::RGB565, -1}, {TlutFormat::IA8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tlut));
        TplWriter::Texture tpl;
        Bytes file;
        std::string error;
        ASSERT_TRUE(TplWriter::Encode(Solid(8, 8, 0x808080FF), 8, 8, TexelFormat::C8, c.tlut, tpl, error)) << error;
        ASSERT_TRUE(TplWriter::Write({tpl}, file, error)) << error;
        const std::string path = "common/c8_" + std::to_string(int(c.tlut)) + ".tpl";
        Put(path, file);
        Texture* texture = manager->Load(path.c_str(), 1, false, false);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetFormat(), FORMAT_I8);
        const int slot = HandleOf(texture)->lut;
        ASSERT_GE(slot, 0);
        EXPECT_EQ(PaletteManager::Instance()->GetEntry(unsigned(slot)).mode, c.mode);
        texture->RemoveReference();
    }
}

TEST_F(TextureManagerTest, MipChainFilesEndAtTheFirstMissingLevel) {
    Put("common/chain/a.tga", Tga(Solid(16, 16, 0xFF0000FF), 16, 16));
    Put("common/chain/a.tga1", Tga(Solid(8, 8, 0x00FF00FF), 8, 8));
    Put("common/chain/a.tga3", Tga(Solid(2, 2, 0x0000FFFF), 2, 2));
    Texture* texture = manager->Load("common/chain/a.tga", 0, false, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetMipLevels(), 2);
    // Level 1 holds the green file: G at full in its second half-tile.
    const TextureHandle* handle = HandleOf(texture);
    EXPECT_EQ(handle->buffer[handle->CalcLevelOffset(1) + 32], 0xFF);
    EXPECT_EQ(handle->buffer[handle->CalcLevelOffset(1) + 1], 0x00);
    texture->RemoveReference();

    // One level asked for: the chain files are not looked at.
    Put("common/chain/b.tga", Tga(Solid(16, 16, 0xFF0000FF), 16, 16));
    Put("common/chain/b.tga1", Tga(Solid(8, 8, 0x00FF00FF), 8, 8));
    Texture* single = manager->Load("common/chain/b.tga", 1, false, false);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetMipLevels(), 1);
    single->RemoveReference();
}

TEST_F(TextureManagerTest, CommonPathsPreferThePlatformTwin) {
    Put("wii/x/y.timg", Timg(8, 8, 1, 0x00FF00FF));
    Put("common/x/y.tga", Tga(Solid(8, 8, 0xFF0000FF), 8, 8));
    Put("common/x/z.tga", Tga(Solid(8, 8, 0xFF0000FF), 8, 8));
    EXPECT_EQ(manager->GetDataPath("<CP>/x/y.tga"), String("wii/x/y.timg"));
    EXPECT_EQ(manager->GetDataPath("<CP>/x/z.tga"), String("common/x/z.tga"));
    EXPECT_EQ(manager->GetDataPath("other/x/y.tga"), String("other/x/y.tga"));

    Texture* twin = manager->Load("<CP>/x/y.tga", 1, true, false);
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->HasName("wii/x/y.timg"));
    Texture* own = manager->Load("<CP>/x/z.tga", 1, true, false);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->HasName("common/x/z.tga"));
    twin->RemoveReference();
    own->RemoveReference();
}

TEST_F(TextureManagerTest, DestroyMovesTheLastTextureIntoTheGap) {
    Texture* a = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
    Texture* b = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
    Texture* c = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
    ASSERT_TRUE(a && b && c);
    const int indexOfB = manager->FindIndex(b);
    EXPECT_EQ(manager->FindIndex(c), indexOfB + 1);
    b->RemoveReference();
    EXPECT_EQ(manager->FindIndex(b), -1);
    EXPECT_EQ(manager->FindIndex(c), indexOfB);
    EXPECT_EQ(manager->FindIndex(a), indexOfB - 1);
    a->RemoveReference();
    c->RemoveReference();
    EXPECT_EQ(manager->Count(), baseCount);
}

TEST_F(TextureManagerTest, OtherThreadsDoNotDecodeImageFiles) {
    Put("common/thread.tga", Tga(Solid(8, 8, 0xFF0000FF), 8, 8));
    Texture* missing = manager->LoadMissingTexture();
    Texture* answer = nullptr;
    std::thread loader([&] { answer = manager->Load("common/thread.tga", 1, false, true); });
    loader.join();
    EXPECT_EQ(answer, missing);
    EXPECT_EQ(manager->FindIndex("common/thread.tga"), -1);
    answer->RemoveReference();
    missing->RemoveReference();
}

// TIMG files may load on loader threads; the manager's lock makes two loads of one name meet
// in one texture.
TEST_F(TextureManagerTest, ConcurrentTimgLoadsShareOneTexture) {
    Put("wii/shared.timg", Timg(32, 32, 1, 0x123456FF));
    Texture* answers[4] = {};
    std::vector<std::thread> loaders;
    for (Texture*& answer : answers) {
        loaders.emplace_back([&answer, this] { answer = manager->Load("wii/shared.timg", 1, false, false); });
    }
    for (std::thread& loader : loaders) {
        loader.join();
    }
    ASSERT_NE(answers[0], nullptr);
    for (Texture* answer : answers) {
        EXPECT_EQ(answer, answers[0]);
    }
    EXPECT_EQ(answers[0]->GetReferenceCount(), 4);
    EXPECT_EQ(manager->Count(), baseCount + 1);
    for (Texture* answer : answers) {
        answer->RemoveReference();
    }
}

// Loader threads list TIMG textures while the main thread creates and destroys others; the
// list keeps each texture once and loses none.
TEST_F(TextureManagerTest, LoaderThreadsAndTheMainThreadShareTheList) {
    for (int i = 0; i < 4; ++i) {
        Put("wii/busy" + std::to_string(i) + ".timg", Timg(8, 8, 1, 0x102030FF));
    }
    std::vector<std::thread> loaders;
    for (int i = 0; i < 4; ++i) {
        loaders.emplace_back([this, i] {
            const std::string path = "wii/busy" + std::to_string(i) + ".timg";
            for (int round = 0; round < 20; ++round) {
                Texture* texture = manager->Load(path.c_str(), 1, false, false);
                ASSERT_NE(texture, nullptr);
                texture->RemoveReference();
            }
        });
    }
    for (int round = 0; round < 80; ++round) {
        Texture* texture = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
        ASSERT_NE(texture, nullptr);
        EXPECT_GE(manager->FindIndex(texture), 0);
        texture->RemoveReference();
    }
    for (std::thread& loader : loaders) {
        loader.join();
    }
    EXPECT_EQ(manager->Count(), baseCount);
}

TEST_F(TextureManagerTest, LockOpensOneLevelAtATime) {
    Texture* texture = manager->Create(8, 8, FORMAT_A8R8G8B8, 2);
    ASSERT_NE(texture, nullptr);
    Image* level1 = texture->Lock(IRect(), LOCKFLAG_SAFE, 1);
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(level1->GetWidth(), 4);
    EXPECT_EQ(level1->GetHeight(), 4);
    EXPECT_TRUE(level1->IsPacked());
    EXPECT_EQ(level1->GetPixels(), HandleOf(texture)->buffer + HandleOf(texture)->CalcLevelOffset(1));
    EXPECT_EQ(texture->Lock(IRect(), LOCKFLAG_SAFE, 0), nullptr);
    texture->Unlock();
    Image* level0 = texture->Lock(IRect(), LOCKFLAG_SAFE, 0);
    EXPECT_NE(level0, nullptr);
    texture->Unlock();
    EXPECT_EQ(texture->Lock(IRect(), LOCKFLAG_SAFE, 2), nullptr);
    texture->RemoveReference();
}

TEST_F(TextureManagerTest, RenderTargetsShareTheirProvidersMemory) {
    RenderTarget provider;
    provider.Create(64, 64, FORMAT_A8R8G8B8);
    ASSERT_NE(provider.GetTexture(), nullptr);
    EXPECT_EQ(provider.GetTexture()->GetState(), RESOURCE_STATE_READY);

    RenderTarget shared;
    shared.Create(32, 32, &provider, 4096, FORMAT_NONE);
    ASSERT_NE(shared.GetTexture(), nullptr);
    EXPECT_EQ(shared.GetTexture()->GetFormat(), FORMAT_A8R8G8B8);
    EXPECT_EQ(HandleOf(shared.GetTexture())->buffer, HandleOf(provider.GetTexture())->buffer + 4096);

    // Memory past the provider's end is refused.
    const int errors = Errors();
    RenderTarget overflowing;
    overflowing.Create(64, 64, &provider, 4096, FORMAT_NONE);
    EXPECT_EQ(overflowing.GetTexture(), nullptr);
    EXPECT_GT(Errors(), errors);

    shared.Destroy();
    EXPECT_EQ(shared.GetTexture(), nullptr);
    EXPECT_EQ(shared.GetWidth(), 32);
}

TEST_F(TextureManagerTest, RenderTargetsTakeTheProvidersFormatUnlessTold) {
    RenderTarget provider;
    EXPECT_EQ(provider.GetTexture(), nullptr);
    EXPECT_EQ(provider.GetWidth(), 800);
    EXPECT_EQ(provider.GetHeight(), 600);
    EXPECT_EQ(provider.GetX(), 0u);
    EXPECT_EQ(provider.GetY(), 0u);
    provider.Create(64, 64, FORMAT_R5G6B5);
    ASSERT_NE(provider.GetTexture(), nullptr);
    EXPECT_EQ(provider.GetWidth(), 64);
    const struct {
        ImageFormat overrideFormat, expected;
    } cases[] = {{FORMAT_NONE, FORMAT_R5G6B5}, {FORMAT_L8, FORMAT_L8}};
    for (const auto& c : cases) {
        RenderTarget shared;
        shared.Create(64, 64, &provider, 0, c.overrideFormat);
        ASSERT_NE(shared.GetTexture(), nullptr);
        EXPECT_EQ(shared.GetTexture()->GetFormat(), c.expected);
        EXPECT_EQ(shared.GetTexture()->GetState(), RESOURCE_STATE_READY);
        EXPECT_EQ(shared.GetTexture()->GetReferenceCount(), 1);
        EXPECT_EQ(HandleOf(shared.GetTexture())->buffer, HandleOf(provider.GetTexture())->buffer);
    }
    // A second Create lets the first texture go.
    const int count = manager->Count();
    provider.Create(32, 32, FORMAT_A8R8G8B8);
    EXPECT_EQ(manager->Count(), count);
    EXPECT_EQ(provider.GetTexture()->GetFormat(), FORMAT_A8R8G8B8);
}

// Bytes handed to a texture again replace its device texture; bytes that do not read leave it
// as it was.
TEST_F(TextureManagerTest, LoadedBytesReplaceTheDeviceTexture) {
    Texture* texture = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
    ASSERT_NE(texture, nullptr);
    void* const before = texture->GetHandle();
    Bytes file = Timg(16, 16, 1, 0x00FF00FF);
    manager->OnTextureLoadedFromResource(texture, file.data(), u32(file.size()), true);
    ASSERT_NE(texture->GetHandle(), nullptr);
    EXPECT_NE(texture->GetHandle(), before);
    EXPECT_EQ(texture->GetWidth(), 16);
    EXPECT_EQ(HandleOf(texture)->buffer[32], 0xFF);  // G of the first texel
    void* const loaded = texture->GetHandle();
    file[0] ^= 0xFF;
    manager->OnTextureLoadedFromResource(texture, file.data(), u32(file.size()), true);
    EXPECT_EQ(texture->GetHandle(), loaded);
    EXPECT_EQ(texture->GetWidth(), 16);
    texture->RemoveReference();
}

TEST_F(TextureManagerTest, ExitDropsTheMissingTextureAndForgetsTheList) {
    Texture* kept = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
    ASSERT_NE(kept, nullptr);
    manager->Exit();
    EXPECT_EQ(manager->Count(), 0);
    // The holder still owns its texture; its end finds no list entry.
    kept->RemoveReference();
    EXPECT_EQ(manager->Count(), 0);
}

// A program that asked for the texture manager before the graphics manager and ends without
// taking either down: the texture manager's end at exit still gives its missing-texture stand-in
// back through a graphics manager that is there (the sanitizers stop the process otherwise).
TEST(TextureManagerDeathTest, ItsEndAtExitFindsTheGraphicsManagerStillThere) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TextureManager* const textures = TextureManager::Instance();
            GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
            if (!GraphicsManager::Instance()->Init()) {
                std::exit(2);
            }
            textures->Init();
            std::exit(textures->Count() == 1 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

class TextureInPlaceTest : public TextureTestSetup {
protected:
    // The file's bytes at a 32-byte boundary, as the device needs them.
    u8* Aligned(const Bytes& file) {
        storage.assign(file.size() + 32, 0);
        u8* start = storage.data() + (32 - reinterpret_cast<std::uintptr_t>(storage.data()) % 32) % 32;
        std::memcpy(start, file.data(), file.size());
        return start;
    }

    static TimgWriter::Image PackedImage(std::uint32_t side, std::uint32_t rgba, TexelFormat format) {
        TimgWriter::Image image;
        std::string error;
        EXPECT_TRUE(TimgWriter::Packed(Solid(side, side, rgba), side, side, format, TlutFormat::RGB565, image, error))
            << error;
        return image;
    }

    Bytes storage;
};

// A TIMG block kept in memory is read by the device where it lies: levels of the first group on
// the main handle, the second group on the additional one.
TEST_F(TextureInPlaceTest, GroupsPointIntoTheBlock) {
    const std::vector<TimgWriter::Group> groups = {
        {PackedImage(16, 0xFF0000FF, TexelFormat::RGBA8), PackedImage(8, 0xFF0000FF, TexelFormat::RGBA8)},
        {PackedImage(16, 0x00FF00FF, TexelFormat::RGBA8), PackedImage(8, 0x00FF00FF, TexelFormat::RGBA8)},
    };
    Bytes file;
    std::string error;
    ASSERT_TRUE(TimgWriter::Write(groups, 3, file, error)) << error;
    u8* block = Aligned(file);

    Texture* texture = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
    ASSERT_NE(texture, nullptr);
    u32 pixelOffset = 0;
    u32 additionalOffset = 0;
    manager->UseMemoryAsTexture(texture, block, u32(file.size()), pixelOffset, additionalOffset);
    ASSERT_NE(texture->GetHandle(), nullptr);
    EXPECT_EQ(texture->GetWidth(), 16);
    EXPECT_EQ(texture->GetMipLevels(), 1);  // the texture asked for one level
    EXPECT_EQ(HandleOf(texture)->buffer, block + pixelOffset);
    EXPECT_EQ(pixelOffset % 32, 0u);
    ASSERT_NE(texture->GetAdditionalHandle(), nullptr);
    EXPECT_EQ(static_cast<TextureHandle*>(texture->GetAdditionalHandle())->buffer, block + additionalOffset);
    EXPECT_GT(additionalOffset, pixelOffset);
    EXPECT_EQ(block[additionalOffset + 32], 0xFF);  // green of the second group
    texture->RemoveReference();
}

// An IA8 palette is drawn through two tables; a block that holds only one gets no second
// handle rather than a read past its end. An R5G6B5 palette needs none.
TEST_F(TextureInPlaceTest, SecondPaletteTablesMustBeInTheBlock) {
    const struct {
        TlutFormat palette;
        bool reported;
    } cases[] = {{TlutFormat::IA8, true}, {TlutFormat::RGB565, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.palette));
        TimgWriter::Image image;
        std::string error;
        ASSERT_TRUE(TimgWriter::Packed(Solid(8, 8, 0x808080FF), 8, 8, TexelFormat::C8, c.palette, image, error))
            << error;
        Bytes file;
        ASSERT_TRUE(TimgWriter::Write({{image}}, 2, file, error)) << error;
        u8* block = Aligned(file);
        Texture* texture = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
        ASSERT_NE(texture, nullptr);
        const int errors = Errors();
        u32 pixelOffset = 0;
        u32 additionalOffset = 0;
        manager->UseMemoryAsTexture(texture, block, u32(file.size()), pixelOffset, additionalOffset);
        ASSERT_NE(texture->GetHandle(), nullptr);
        EXPECT_EQ(texture->GetFormat(), FORMAT_I8);
        EXPECT_EQ(HandleOf(texture)->buffer, block + pixelOffset);
        EXPECT_EQ(texture->GetAdditionalHandle(), nullptr);
        EXPECT_EQ(Errors() > errors, c.reported);
        texture->RemoveReference();
    }
}

// Bytes kept in the texture's own movable memory are read by the device where they lie; a
// texture that asked for no particular level count takes every level of the group.
TEST_F(TextureInPlaceTest, OwnMemoryIsReadInPlace) {
    const std::vector<TimgWriter::Group> groups = {
        {PackedImage(16, 0xFF0000FF, TexelFormat::RGBA8), PackedImage(8, 0xFF0000FF, TexelFormat::RGBA8)},
    };
    Bytes file;
    std::string error;
    ASSERT_TRUE(TimgWriter::Write(groups, 2, file, error)) << error;
    u8* block = Aligned(file);
    Texture* texture = new Texture(nullptr, 1, 1, FORMAT_A8R8G8B8, 0, true, u32(file.size()));
    texture->OnMemoryAllocated(block);
    texture->OnDataLoaded(nullptr, 0);
    EXPECT_TRUE(texture->DataWasSet());
    ASSERT_NE(texture->GetHandle(), nullptr);
    EXPECT_EQ(texture->GetMipLevels(), 2);
    EXPECT_EQ(texture->GetWidth(), 16);
    EXPECT_EQ(HandleOf(texture)->buffer, block + texture->GetPixelOffset());
    EXPECT_EQ(texture->GetAdditionalPixelOffset(), texture->GetPixelOffset());
    EXPECT_EQ(block[texture->GetPixelOffset() + 1], 0xFF);  // R of the first texel
    texture->OnMemoryFreed();
    texture->RemoveReference();
}

// Levels of sides that are not powers of two are raised on the device; read in place, the
// raised texture would run past the block, so it is refused.
TEST_F(TextureInPlaceTest, RaisedSidesAreNotReadInPlace) {
    const std::vector<TimgWriter::Group> groups = {
        {PackedImage(12, 0xFF0000FF, TexelFormat::RGBA8), PackedImage(6, 0xFF0000FF, TexelFormat::RGBA8)},
    };
    Bytes file;
    std::string error;
    ASSERT_TRUE(TimgWriter::Write(groups, 2, file, error)) << error;
    u8* block = Aligned(file);
    Texture* texture = manager->Create(4, 4, FORMAT_A8R8G8B8, 2);
    ASSERT_NE(texture, nullptr);
    const int errors = Errors();
    u32 pixelOffset = 0;
    u32 additionalOffset = 0;
    manager->UseMemoryAsTexture(texture, block, u32(file.size()), pixelOffset, additionalOffset);
    EXPECT_EQ(texture->GetHandle(), nullptr);
    EXPECT_GT(Errors(), errors);
    texture->RemoveReference();
}

TEST_F(TextureInPlaceTest, BadBlocksLeaveTheTextureAlone) {
    Bytes file;
    std::string error;
    ASSERT_TRUE(TimgWriter::Write({{PackedImage(8, 0xFFFFFFFF, TexelFormat::RGBA8)}}, 2, file, error)) << error;
    file[3] = 9;  // no such version
    u8* block = Aligned(file);
    Texture* texture = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
    ASSERT_NE(texture, nullptr);
    void* before = texture->GetHandle();
    u32 pixelOffset = 7;
    u32 additionalOffset = 7;
    manager->UseMemoryAsTexture(texture, block, u32(file.size()), pixelOffset, additionalOffset);
    EXPECT_EQ(texture->GetHandle(), before);
    EXPECT_EQ(pixelOffset, 7u);
    texture->RemoveReference();
}

}  // namespace
