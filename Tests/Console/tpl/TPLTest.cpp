/*
 * Tests the TPL reader on files that TplWriter builds from a five-colour picture: TPLBind takes
 * the whole file and TPLGet returns each texture's header, data and palette. Single bytes or
 * big-endian words of a good file are overwritten to reach fields the writer leaves at zero, or to
 * point offsets and counts outside the file. The cases expect the magic, count and table to be
 * checked when binding, and each texture's own headers and data to be checked only when it is
 * fetched. The word at byte 12 is read as the first image header's offset and the word at byte 16
 * as its palette header's.
 */
#include "Console/tpl/TPL.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Texture/TplWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fills width*height RGBA pixels, cycling through `colours` colours with alpha always 255. For
// example, pixel 6 of a five-colour picture gets c = 1, giving (40, 225, 17, 255). With five
// colours c stays below 5, so no channel wraps.
std::vector<u8> Picture(u32 width, u32 height, u32 colours) {
    std::vector<u8> rgba(width * height * 4);
    for (u32 i = 0; i < width * height; ++i) {
        const u32 c = i % colours;
        rgba[i * 4] = static_cast<u8>(c * 40);
        rgba[i * 4 + 1] = static_cast<u8>(255 - c * 30);
        rgba[i * 4 + 2] = static_cast<u8>(c * 17);
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

// A failed encode is reported through EXPECT and the texture is still returned, so the caller goes
// on with whatever Encode left in it.
TplWriter::Texture Encoded(u32 width, u32 height, TexelFormat format,
                           TlutFormat tlut = TlutFormat::RGB565) {
    TplWriter::Texture texture;
    std::string error;
    EXPECT_TRUE(TplWriter::Encode(Picture(width, height, 5), width, height, format, tlut,
                                  texture, error))
        << error;
    return texture;
}

// A failed write is reported the same way, and the file comes back possibly empty.
std::vector<u8> File(const std::vector<TplWriter::Texture>& textures) {
    std::vector<u8> file;
    std::string error;
    EXPECT_TRUE(TplWriter::Write(textures, file, error)) << error;
    return file;
}

TEST(TPLTest, BindsAndGetsEveryTextureWithItsHeaderAndData) {
    TplWriter::Texture first = Encoded(16, 8, TexelFormat::CMPR);
    first.wrapS = 1;
    first.wrapT = 2;
    first.lodBias = 0.5f;
    first.minFilter = 5;
    first.magFilter = 0;
    const TplWriter::Texture second = Encoded(8, 8, TexelFormat::RGBA8);
    std::vector<u8> file = File({first, second});
    // The bytes the writer leaves at 0, each read from its own offset.
    const u32 imageHeader = ReadBig32(&file[12]);
    // The values 1 to 4 differ from each other, so each check below shows its field was read from
    // its own byte and not from a neighbour's.
    for (u8 i = 0; i < 4; ++i) {
        file[imageHeader + 32 + i] = u8(i + 1);  // edge LOD, minimum and maximum LOD, unpacked
    }

    TPLPalette palette;
    // The size is passed explicitly, and it is what the bounds checks in the refusal test are
    // measured against.
    ASSERT_TRUE(TPLBind(&palette, file.data(), static_cast<u32>(file.size())));
    EXPECT_EQ(palette.numDescriptors, 2u);

    TPLDescriptor descriptor;
    ASSERT_TRUE(TPLGet(&palette, 0, &descriptor));
    const TPLHeader& header = descriptor.textureHeader;
    EXPECT_EQ(header.width, 16);
    EXPECT_EQ(header.height, 8);
    EXPECT_EQ(header.format, GX_TF_CMPR);
    EXPECT_EQ(header.wrapS, 1u);
    EXPECT_EQ(header.wrapT, 2u);
    EXPECT_FLOAT_EQ(header.LODBias, 0.5f);
    EXPECT_EQ(header.minFilter, 5u);
    EXPECT_EQ(header.magFilter, 0u);
    EXPECT_EQ(header.edgeLODEnable, 1);
    EXPECT_EQ(header.minLOD, 2);
    EXPECT_EQ(header.maxLOD, 3);
    EXPECT_EQ(header.unpacked, 4);
    EXPECT_FALSE(descriptor.hasCLUT);
    // The data size must equal the encoded texel bytes exactly, so that the memcmp below covers
    // all of them.
    ASSERT_EQ(header.dataSize, first.texels.size());
    EXPECT_EQ(std::memcmp(header.data, first.texels.data(), header.dataSize), 0);
    // The data pointer points into the bound buffer itself, at a multiple of 32 bytes from the
    // start of the file.
    EXPECT_EQ((header.data - file.data()) % 32, 0);

    ASSERT_TRUE(TPLGet(&palette, 1, &descriptor));
    EXPECT_EQ(descriptor.textureHeader.format, GX_TF_RGBA8);
    // RGBA8 takes 4 bytes a texel, so 8 x 8 x 4 = 256.
    EXPECT_EQ(descriptor.textureHeader.dataSize, 8u * 8u * 4u);
    // Index 2 is one past the two bound textures.
    EXPECT_FALSE(TPLGet(&palette, 2, &descriptor));
}

TEST(TPLTest, ColourIndexTexturesCarryTheirPalette) {
    // A colour-index format, so the file gets a palette header and TPLGet reports hasCLUT.
    const TplWriter::Texture texture = Encoded(8, 8, TexelFormat::C8, TlutFormat::IA8);
    std::vector<u8> file = File({texture});
    const u32 clutHeader = ReadBig32(&file[16]);
    file[clutHeader + 2] = 6;     // unpacked
    file[clutHeader + 3] = 0xEE;  // padding, not looked at
    TPLPalette palette;
    TPLDescriptor descriptor;
    ASSERT_TRUE(TPLBind(&palette, file.data(), static_cast<u32>(file.size())));
    ASSERT_TRUE(TPLGet(&palette, 0, &descriptor));
    ASSERT_TRUE(descriptor.hasCLUT);
    EXPECT_EQ(descriptor.CLUTHeader.format, GX_TL_IA8);
    EXPECT_EQ(descriptor.CLUTHeader.unpacked, 6);
    // numEntries counts 2-byte entries, so it is half the palette's byte size.
    EXPECT_EQ(descriptor.CLUTHeader.numEntries, texture.palette.size() / 2);
    EXPECT_EQ(std::memcmp(descriptor.CLUTHeader.data, texture.palette.data(),
                          texture.palette.size()),
              0);
}

// Every header field that points or counts is checked against the file.
TEST(TPLTest, RefusesWhatLiesOutsideTheFile) {
    // C4 is a colour-index format, so this file has both an image header and a palette header for
    // the palette cases to corrupt.
    const std::vector<u8> good = File({Encoded(8, 8, TexelFormat::C4)});
    const u32 imageHeader = ReadBig32(&good[12]);
    const u32 clutHeader = ReadBig32(&good[16]);
    // Each case writes `value` as a big-endian word at byte `at`, then optionally cuts the file to
    // `cutTo` bytes; `binds` is what TPLBind must answer.
    struct Case {
        const char* what;
        size_t cutTo;  // 0: whole file
        size_t at;
        u32 value;
        bool binds;
    } cases[] = {
        {"wrong magic", 0, 0, 0x0020AF31, false},
        {"count past the table", 0, 4, 0x20000000, false},
        {"table past the end", 0, 8, 0xFFFFFFF0u, false},
        {"header past the end", 0, 12, 0xFFFFFFF0u, true},
        {"palette header past the end", 0, 16, static_cast<u32>(good.size() - 4), true},
        {"no palette for colour indices", 0, 16, 0, true},
        {"unknown texel format", 0, imageHeader + 4, 7, true},
        {"texel data past the end", 0, imageHeader + 8, static_cast<u32>(good.size() - 8), true},
        {"unknown palette format", 0, clutHeader + 4, 3, true},
        {"palette data past the end", 0, clutHeader + 8, static_cast<u32>(good.size() - 2), true},
        {"file cut in the texels", good.size() - 40, 0, TPL_MAGIC, true},
        {"file cut in the header", 10, 0, TPL_MAGIC, false},
    };
    for (const Case& c : cases) {
        std::vector<u8> file = good;
        // The two cut cases write TPL_MAGIC back over the magic, so only the cut changes the file;
        // the write comes first because a cut to 10 bytes would leave no room for it afterwards.
        WriteBig32(&file[c.at], c.value);
        if (c.cutTo != 0) {
            file.resize(c.cutTo);
        }
        TPLPalette palette;
        TPLDescriptor descriptor;
        const bool bound = TPLBind(&palette, file.data(), static_cast<u32>(file.size()));
        EXPECT_EQ(bound, c.binds) << c.what;
        // Whether or not binding succeeds, texture 0 must never be fetched from any corrupted
        // file.
        EXPECT_FALSE(bound && TPLGet(&palette, 0, &descriptor)) << c.what;
    }
}

TEST(TPLTest, AZeroSizedSideIsRefused) {
    std::vector<u8> file = File({Encoded(8, 8, TexelFormat::RGB565)});
    const u32 imageHeader = ReadBig32(&file[12]);
    // Zeroing the image header's first two bytes makes one side of the texture zero; binding still
    // succeeds and only the fetch refuses it.
    file[imageHeader] = 0;
    file[imageHeader + 1] = 0;
    TPLPalette palette;
    TPLDescriptor descriptor;
    ASSERT_TRUE(TPLBind(&palette, file.data(), static_cast<u32>(file.size())));
    EXPECT_FALSE(TPLGet(&palette, 0, &descriptor));
}

}  // namespace
