/*
 * Checks the tools' TGA, TIMG and TPL writers. Each writer refuses options or inputs it cannot
 * write, answering false with an error message. The files a writer does produce must have the
 * layout the readers rely on: TGA run-length packets kept per row, TIMG texel data on 32-byte
 * boundaries, and TIMG palettes as whole tables with matching identification words.
 */
#include "ImageTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ImageTestFiles;

TEST(ImageWritersTest, TgaWriterRefusesWhatItCannotWrite) {
    // Red holds the low byte of the texel index and green the high byte, so all 400 texels differ,
    // which is more than a 256-entry colour map can hold.
    std::vector<u8> picture(20 * 20 * 4, 255);  // 400 colours, each texel its own
    for (u32 i = 0; i < 400; ++i) {
        picture[i * 4] = static_cast<u8>(i);
        picture[i * 4 + 1] = static_cast<u8>(i >> 8);
    }
    const struct {
        const char* what;
        u8 type;
        u8 depth;
        u32 width;
        std::string id;
    } cases[] = {
        {"type 3", 3, 32, 20, ""},
        {"16 bits", 2, 16, 20, ""},
        {"size other than the picture's", 2, 32, 19, ""},
        {"over 256 colours in a colour map", 1, 24, 20, ""},
        {"image ID over 255 bytes", 2, 32, 20, std::string(256, 'x')},
    };
    for (const auto& c : cases) {
        TgaWriter::Options options;
        options.imageType = c.type;
        options.depth = c.depth;
        options.imageId = c.id;
        std::vector<u8> file;
        std::string error;
        EXPECT_FALSE(TgaWriter::Write(picture, c.width, 20, options, file, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused write also leaves no partial file behind.
        EXPECT_TRUE(file.empty()) << c.what;
    }
}

TEST(ImageWritersTest, TgaRunLengthPacketsStayWithinTheirRow) {
    // Two rows of one colour: a repeat packet a row, 4 bytes each after the 18-byte header.
    std::vector<u8> picture(8 * 2 * 4, 0x40);
    TgaWriter::Options options;
    options.imageType = 10;
    options.depth = 24;
    const std::vector<u8> file = Tga(picture, 8, 2, options);
    // The file holds 18 header bytes plus, for each row, one packet byte and one 3-byte colour at
    // depth 24: 18 + 2 * 4 = 26.
    ASSERT_EQ(file.size(), 18u + 2 * 4);
    // 0x80 marks a repeat packet, and 7 is the count less one, so eight texels: the whole first
    // row.
    EXPECT_EQ(file[18], 0x80 | 7);
    // The second row's packet starts four bytes later, at byte 22.
    EXPECT_EQ(file[22], 0x80 | 7);
}

TEST(ImageWritersTest, TimgWriterRefusesWhatItCannotWrite) {
    const TimgWriter::Image image = LinearImage(2, 2);
    TimgWriter::Image r5g5b5 = image;
    r5g5b5.format = TimgWriter::FORMAT_R5G5B5;
    const struct {
        const char* what;
        std::vector<TimgWriter::Group> groups;
        u8 version;
    } cases[] = {
        {"version 0", {{image}}, 0},
        {"version 4", {{image}}, 4},
        {"two groups in version 2", {{image}, {image}}, 2},
        {"no group", {}, 3},
        {"an empty group", {{}}, 3},
        {"R5G5B5 in version 1", {{r5g5b5}}, 1},
    };
    for (const auto& c : cases) {
        std::vector<u8> file;
        std::string error;
        EXPECT_FALSE(TimgWriter::Write(c.groups, c.version, file, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    TimgWriter::Image made;
    std::string error;
    // Height 3 does not match the 2 x 2 picture.
    EXPECT_FALSE(TimgWriter::Linear(Picture(2, 2), 2, 3, TimgWriter::FORMAT_A8R8G8B8,
                                    TlutFormat::RGB565, made, error));
    // DXT1 is refused for a linear image, C8 is refused with an RGB5A3 table, and C14X2 is refused
    // outright.
    EXPECT_FALSE(TimgWriter::Linear(Picture(2, 2), 2, 2, TimgWriter::FORMAT_DXT1,
                                    TlutFormat::RGB565, made, error));
    EXPECT_FALSE(TimgWriter::Packed(Picture(8, 8), 8, 8, TexelFormat::C8, TlutFormat::RGB5A3,
                                    made, error));
    EXPECT_FALSE(TimgWriter::Packed(Picture(8, 8), 8, 8, TexelFormat::C14X2, TlutFormat::RGB565,
                                    made, error));
}

TEST(ImageWritersTest, TimgTexelDataStartsOn32ByteBoundaries) {
    for (u8 version : {1, 2, 3}) {
        const std::vector<u8> file = Timg({{LinearImage(3, 1), LinearImage(1, 1)}}, version);
        // Four leading bytes, one more in version 3, then one byte, then 23 bytes for each of the
        // two images; version 1 gives 51.
        const size_t headers = 4 + (version == 3 ? 1 : 0) + 1 + 2 * 23;
        // The byte right after the headers holds how many pad bytes follow it; with 51 header
        // bytes it must be 12 to reach 64.
        const size_t padded = headers + 1 + file[headers];
        EXPECT_EQ(padded % 32, 0u) << int{version};
        // The 3 x 1 and the 1 x 1 image each take one 32-byte block of texels.
        EXPECT_EQ(file.size(), padded + 32 + 32) << int{version};
    }
}

// The game's palette manager loads 256-entry tables and reads the identification words
// after them: four-bit images carry a whole table too, their colours first.
TEST(ImageWritersTest, TimgPalettesAreWholeTables) {
    for (TexelFormat format : {TexelFormat::C4, TexelFormat::C8}) {
        const TimgWriter::Image image = PackedImage(8, 8, format, TlutFormat::RGB565, 3);
        // 256 entries of two bytes each for RGB565, for C4 as well as for C8.
        ASSERT_EQ(image.palette.size(), 512u) << int(format);
        EXPECT_EQ(image.paletteId, TimgWriter::PaletteId(image.palette));
        // The first entry holds one of the picture's three colours, so it is not zero.
        EXPECT_NE(image.palette[0] | image.palette[1], 0) << int(format);
    }
}

TEST(ImageWritersTest, TplWriterRefusesWhatItCannotWrite) {
    TplWriter::Texture empty;
    // A C4 texture with its palette removed.
    TplWriter::Texture noEntries = TplTexture(8, 8, TexelFormat::C4);
    noEntries.palette.clear();
    // The three lists are no texture at all, a default-constructed texture, and the C4 texture
    // with no palette.
    for (const auto& textures : {std::vector<TplWriter::Texture>{},
                                 std::vector<TplWriter::Texture>{empty},
                                 std::vector<TplWriter::Texture>{noEntries}}) {
        std::vector<u8> file;
        std::string error;
        EXPECT_FALSE(TplWriter::Write(textures, file, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
