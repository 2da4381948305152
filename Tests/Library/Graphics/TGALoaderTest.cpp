/*
 * Reads TGA files through TGALoader::ReadImage and checks the Image it builds. Files come from the
 * ImageTestFiles writer, driven by TgaWriter::Options, or from literal 18-byte headers laid out as
 * the TGA standard gives them: byte 1 is the colour-map type, 2 the image type, 5 to 7 the map
 * length and entry size, 12 to 15 the width and height, 16 the depth and 17 the descriptor.
 * ColourAt and AllColours turn any of the three output formats into one list of A, R, G, B bytes,
 * so true-colour, 8-bit and 4-bit results compare against the same expected picture. The last test
 * spoils one field of a good file per case and expects null.
 */
#include "ImageTestFiles.h"

#include "Library/Graphics/Image.h"
#include "Library/Graphics/TGALoader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace ImageTestFiles;

// Takes ownership of the Image the loader returns, so each test frees it; a null result stays
// null.
std::unique_ptr<Image> ReadTga(const std::vector<u8>& file) {
    return std::unique_ptr<Image>(
        TGALoader::Instance()->ReadImage(file.data(), static_cast<u32>(file.size())));
}

// The A, R, G, B colour of a texel, through the palette for the indexed formats.
std::array<u8, 4> ColourAt(const Image& image, int x, int y) {
    const u8* texel = nullptr;
    if (image.format == FORMAT_A8R8G8B8) {
        // Stride is in bytes, four per texel in true colour; for example x 2 on row 1 of a 5-wide
        // image starts at 20 + 8 = 28.
        texel = image.pixels + y * image.stride + x * 4;
    } else if (image.format == FORMAT_I8) {
        // Each palette entry is four bytes in A, R, G, B order, so index 3 starts at byte 12.
        texel = image.palette + image.pixels[y * image.stride + x] * 4;
    } else if (image.format == FORMAT_I4) {
        const u8 pair = image.pixels[y * image.stride + x / 2];
        // Even x takes the high nibble: a byte 0x1A gives index 1 at x 0 and index 10 at x 1.
        texel = image.palette + ((x % 2 == 0) ? pair >> 4 : pair & 15) * 4;
    } else {
        // Any other format fails the test and yields four zeros, so the comparison that follows
        // fails as well.
        ADD_FAILURE() << "format " << image.format;
        return {};
    }
    return {texel[0], texel[1], texel[2], texel[3]};
}

// Rows run from the top, four bytes per texel, so the list is width * height * 4 bytes long.
std::vector<u8> AllColours(const Image& image) {
    std::vector<u8> argb;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto colour = ColourAt(image, x, y);
            argb.insert(argb.end(), colour.begin(), colour.end());
        }
    }
    return argb;
}

// The picture keeps alpha in every fourth byte, starting at index 3; setting it to 255 gives what
// a file without alpha must read back as.
std::vector<u8> Opaque(std::vector<u8> rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return rgba;
}

TEST(TGALoaderTest, TrueColourInEveryDepthOrderAndPacking) {
    const u32 width = 5;
    const u32 height = 3;
    const std::vector<u8> picture = Picture(width, height, 1000, 100);
    for (u8 type : {2, 10}) {
        for (u8 depth : {24, 32}) {
            for (bool topDown : {false, true}) {
                TgaWriter::Options options;
                options.imageType = type;
                options.depth = depth;
                options.topDown = topDown;
                const auto image = ReadTga(Tga(picture, width, height, options));
                SCOPED_TRACE(testing::Message() << "type " << int{type} << ", " << int{depth}
                                                << " bits, top down " << topDown);
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->format, FORMAT_A8R8G8B8);
                EXPECT_EQ(image->width, 5);
                EXPECT_EQ(image->height, 3);
                EXPECT_EQ(image->stride, 20);
                // Only 32-bit files carry alpha; 24-bit ones read back opaque.
                EXPECT_EQ(image->GetUseAlpha(), depth == 32);
                EXPECT_FALSE(image->IsPacked());
                EXPECT_EQ(AllColours(*image), Argb(depth == 32 ? picture : Opaque(picture)));
            }
        }
    }
}

TEST(TGALoaderTest, AStoredTexelComesOutInTheDevicesOrder) {
    // One 24-bit texel stored B, G, R = 0x10, 0x20, 0x30, top down.
    std::vector<u8> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0x20};
    // The header above gives image type 2, width 1, height 1, 24 bits and descriptor 0x20, whose
    // bit 5 marks the rows as stored top first.
    file.insert(file.end(), {0x10, 0x20, 0x30});
    const auto image = ReadTga(file);
    ASSERT_NE(image, nullptr);
    // Alpha 0xFF is put in front, and the stored B, G, R turn round into R, G, B.
    EXPECT_EQ(std::vector<u8>(image->pixels, image->pixels + 4),
              (std::vector<u8>{0xFF, 0x30, 0x20, 0x10}));
}

TEST(TGALoaderTest, BottomUpRowsComeOutTopFirst) {
    // Two rows of one 24-bit texel each, the bottom row stored first.
    std::vector<u8> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 24, 0};
    // Descriptor 0 leaves bit 5 clear, so the first stored row is the bottom one.
    file.insert(file.end(), {1, 1, 1, 2, 2, 2});
    const auto image = ReadTga(file);
    ASSERT_NE(image, nullptr);
    // With one texel per row each row is four bytes, so byte 1 is the top row's red and byte 5 the
    // bottom row's.
    EXPECT_EQ(image->pixels[1], 2);  // the file's second row is the top row
    EXPECT_EQ(image->pixels[5], 1);
}

TEST(TGALoaderTest, ThirtyTwoBitTexelsWithoutAlphaBitsAreOpaque) {
    const std::vector<u8> picture = Picture(4, 2, 1000, 10);
    TgaWriter::Options options;
    // The writer is told the texels hold no alpha bits, and the loader then ignores their fourth
    // byte.
    options.alphaBits = 0;
    for (u8 type : {2, 10}) {
        options.imageType = type;
        const auto image = ReadTga(Tga(picture, 4, 2, options));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(AllColours(*image), Argb(Opaque(picture)));
    }
}

TEST(TGALoaderTest, ColourMappedFilesGiveIndicesAndAPaletteOf256Entries) {
    const std::vector<u8> picture = Picture(6, 4, 40, 50);
    for (u8 type : {1, 9}) {
        for (u8 entryBits : {24, 32}) {
            for (bool topDown : {false, true}) {
                TgaWriter::Options options;
                options.imageType = type;
                options.depth = entryBits;
                options.topDown = topDown;
                const auto image = ReadTga(Tga(picture, 6, 4, options));
                SCOPED_TRACE(testing::Message() << "type " << int{type} << ", " << int{entryBits}
                                                << "-bit entries, top down " << topDown);
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->format, FORMAT_I8);
                EXPECT_EQ(image->paletteFormat, PALETTEFORMAT_A8R8G8B8);
                EXPECT_EQ(image->GetPaletteBytes(), 1024u);
                // Even 32-bit entries leave the image marked as not using alpha.
                EXPECT_FALSE(image->GetUseAlpha());
                EXPECT_EQ(AllColours(*image), Argb(entryBits == 32 ? picture : Opaque(picture)));
            }
        }
    }
}

TEST(TGALoaderTest, SixteenBitColourMapEntriesAreWidened) {
    const std::vector<u8> picture = Picture(4, 3, 30, 100);  // alpha 100 and up: some below 128
    // Each channel keeps its top five bits, widened by repeating its top bits.
    auto widen = [](u8 v) { return static_cast<u8>((v & 0xF8) | (v >> 5)); };
    // As an example of widen, 0xAB keeps 0xA8 and takes its top three bits, 5, as the low bits,
    // giving 0xAD.
    for (u8 alphaBits : {0, 1}) {
        for (u8 type : {1, 9}) {
            TgaWriter::Options options;
            options.imageType = type;
            options.depth = 16;
            options.alphaBits = alphaBits;
            const auto image = ReadTga(Tga(picture, 4, 3, options));
            ASSERT_NE(image, nullptr);
            std::vector<u8> expected;
            for (size_t i = 0; i < picture.size(); i += 4) {
                // With one alpha bit, the top bit of the source alpha decides: 128 and above gives
                // 255 and below gives 0. With no alpha bits every entry is opaque.
                const u8 alpha = alphaBits == 0 || picture[i + 3] >= 128 ? 255 : 0;
                expected.insert(expected.end(), {alpha, widen(picture[i]), widen(picture[i + 1]),
                                                 widen(picture[i + 2])});
            }
            EXPECT_EQ(AllColours(*image), expected)
                << int{type} << ", alpha bits " << int{alphaBits};
        }
    }
}

// Sixteen colours fit four-bit indices. Only the run-length colour-mapped type is reduced, and
// seventeen colours keep eight bits.
TEST(TGALoaderTest, RunLengthColourMapsOfFewColoursBecomeFourBitImages) {
    const std::vector<u8> picture = Picture(5, 3, 16);
    TgaWriter::Options options;
    options.imageType = 9;
    const auto image = ReadTga(Tga(picture, 5, 3, options));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format, FORMAT_I4);
    EXPECT_EQ(image->stride, 3);  // two texels a byte, the odd one padded
    EXPECT_EQ(AllColours(*image), Argb(picture));
    // Colours are numbered in order of first appearance, from the top left.
    EXPECT_EQ(image->pixels[0] >> 4, 0);
    EXPECT_EQ(image->pixels[0] & 15, 1);

    options.imageType = 1;  // the uncompressed kind is never reduced
    const auto full = ReadTga(Tga(picture, 5, 3, options));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->format, FORMAT_I8);

    options.imageType = 9;
    const auto many = ReadTga(Tga(Picture(6, 6, 17), 6, 6, options));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->format, FORMAT_I8);
}

TEST(TGALoaderTest, TheImageIdAndAnUnusedColourMapAreSkipped) {
    const std::vector<u8> picture = Picture(3, 2);
    TgaWriter::Options options;
    options.imageId = "made by the tests";
    options.topDown = true;
    std::vector<u8> file = Tga(picture, 3, 2, options);
    auto image = ReadTga(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(AllColours(*image), Argb(picture));

    // A true-colour file with a colour map of two 24-bit entries it does not use.
    options.imageId.clear();
    file = Tga(picture, 3, 2, options);
    // Sets colour-map type 1 with two 24-bit entries, whose six bytes go straight after the
    // header.
    file[1] = 1;
    file[5] = 2;
    file[7] = 24;
    file.insert(file.begin() + TGALoader::HEADER_SIZE, 6, u8{0xEE});
    image = ReadTga(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(AllColours(*image), Argb(picture));
}

TEST(TGALoaderTest, RunLengthPacketsPastThePictureAreCut) {
    // A 2 x 1 picture whose one packet repeats a texel 100 times.
    std::vector<u8> file = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0x20};
    // The packet byte's top bit marks a run and its low seven bits hold the count less one, so 99
    // repeats the texel 100 times; only two of them fit the picture.
    file.insert(file.end(), {0x80 | 99, 1, 2, 3});
    const auto image = ReadTga(file);
    ASSERT_NE(image, nullptr);
    // Each texel comes out as alpha 0xFF followed by R, G, B taken from the stored B, G, R values
    // 1, 2, 3.
    EXPECT_EQ(std::vector<u8>(image->pixels, image->pixels + 8),
              (std::vector<u8>{0xFF, 3, 2, 1, 0xFF, 3, 2, 1}));
}

// Each case spoils one thing of a good file; every one answers null.
TEST(TGALoaderTest, MalformedFilesAnswerNull) {
    const std::vector<u8> picture = Picture(4, 4, 20);
    TgaWriter::Options trueColour;
    TgaWriter::Options packed;
    packed.imageType = 10;
    TgaWriter::Options mapped;
    mapped.imageType = 1;
    TgaWriter::Options mappedPacked;
    mappedPacked.imageType = 9;
    const std::vector<u8> raw = Tga(picture, 4, 4, trueColour);
    const std::vector<u8> rle = Tga(picture, 4, 4, packed);
    const std::vector<u8> map = Tga(picture, 4, 4, mapped);
    const std::vector<u8> mapRle = Tga(picture, 4, 4, mappedPacked);

    struct Case {
        const char* what;
        std::vector<u8> file;
    };
    std::vector<Case> cases = {
        {"empty file", {}},
        {"header cut short", std::vector<u8>(raw.begin(), raw.begin() + 17)},
        {"texels cut short", std::vector<u8>(raw.begin(), raw.end() - 1)},
        {"run-length texels cut short", std::vector<u8>(rle.begin(), rle.end() - 1)},
        {"colour map cut short", std::vector<u8>(map.begin(), map.begin() + 30)},
        {"indices cut short", std::vector<u8>(map.begin(), map.end() - 1)},
        {"run-length indices cut short", std::vector<u8>(mapRle.begin(), mapRle.end() - 1)},
    };
    // Takes the file by value, so each case spoils its own copy and the good files stay intact.
    auto spoiled = [&](const char* what, std::vector<u8> file, size_t at, u8 value) {
        file[at] = value;
        cases.push_back({what, std::move(file)});
    };
    // Types 3 and 11 lie outside the four image types the other tests read (1, 2, 9 and 10).
    spoiled("image type 3", raw, 2, 3);
    spoiled("image type 11", rle, 2, 11);
    // Byte 16 is the texel depth; 16 bits is refused for texels, though 16-bit colour-map entries
    // are read.
    spoiled("16-bit true colour", raw, 16, 16);
    spoiled("16-bit indices", map, 16, 16);
    // Byte 1 set to 0 leaves a colour-mapped image with no map.
    spoiled("indices without a colour map", map, 1, 0);
    spoiled("8-bit colour-map entries", map, 7, 8);
    spoiled("16-bit true colour in run-length packets", rle, 16, 16);
    spoiled("width 0", raw, 12, 0);
    // An image ID length of 255 runs past the end of the file.
    spoiled("image ID past the end", raw, 0, 255);
    std::vector<u8> oversized = map;
    // The map length is bytes 5 and 6, little-endian, so 1 + 1 * 256 = 257.
    oversized[5] = 1;  // 257 entries
    oversized[6] = 1;
    oversized.resize(oversized.size() + 257 * 3);
    cases.push_back({"colour map over 256 entries", oversized});
    std::vector<u8> huge = rle;
    // 65535 * 65535 is about 4.3 billion texels, far more than the few run-length packets in the
    // file could produce.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65535 x 65535 from a few bytes
    cases.push_back({"picture larger than the file could fill", huge});

    for (const Case& c : cases) {
        EXPECT_EQ(ReadTga(c.file), nullptr) << c.what;
    }
}

}  // namespace
