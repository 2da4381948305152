/*
 * Tests the loader of Timg image blocks by building blocks in memory with the ImageTestFiles
 * writers and reading them back through TimgLoader. Interpreted wraps InterpretImages and deletes
 * every image it hands back, including those left by a failed read. The tests cover the signature
 * check, 32-byte alignment of texels within the block, round trips of each texel and palette
 * format in versions one to three, palettes shared between images and groups, and the translation
 * of version-one format numbers. They also cover ReadImage answering an image that owns its bytes,
 * and the refusal of altered or cut blocks.
 */
#include "ImageTestFiles.h"

#include "Console/os/ByteOrder.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Graphics/TimgLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace ImageTestFiles;

// The tools keep their own copy of the format numbers; they must match the game's.
static_assert(int{TimgWriter::FORMAT_I4} == int{FORMAT_I4} && int{TimgWriter::FORMAT_I8} == int{FORMAT_I8} &&
              int{TimgWriter::FORMAT_R5G5B5} == int{FORMAT_R5G5B5} &&
              int{TimgWriter::FORMAT_R5G6B5} == int{FORMAT_R5G6B5} &&
              int{TimgWriter::FORMAT_RGB5A3} == int{FORMAT_RGB5A3} &&
              int{TimgWriter::FORMAT_A8R8G8B8} == int{FORMAT_A8R8G8B8} &&
              int{TimgWriter::FORMAT_DXT1} == int{FORMAT_DXT1} && int{TimgWriter::FORMAT_L8} == int{FORMAT_L8} &&
              int{TimgWriter::FORMAT_LA8} == int{FORMAT_LA8} && int{TimgWriter::FORMAT_L4} == int{FORMAT_L4});
// The round-trip test compares a written paletteFormat directly with the loaded one, which holds
// only while these numbers agree.
static_assert(int{TimgWriter::PALETTE_NONE} == int{PALETTEFORMAT_NONE} &&
              int{TimgWriter::PALETTE_A8R8G8B8} == int{PALETTEFORMAT_A8R8G8B8} &&
              int{TimgWriter::PALETTE_R5G5B5} == int{PALETTEFORMAT_R5G5B5} &&
              int{TimgWriter::PALETTE_R5G6B5} == int{PALETTEFORMAT_R5G6B5} &&
              int{TimgWriter::PALETTE_IA8} == int{PALETTEFORMAT_IA8});

// The images of a block, deleted with it.
struct Interpreted {
    // Filled by InterpretImages; the destructor deletes each entry, so images appended before a
    // failure are freed as well.
    std::vector<Image*> images;
    // Starts at 0 for InterpretImages to fill.
    u8 groups = 0;
    bool ok = false;

    // The loaded images point into block itself, since the tests measure pixels against
    // block.data(), so block must outlive any use of them.
    explicit Interpreted(std::vector<u8>& block) {
        ok = TimgLoader::Instance()->InterpretImages(block.data(), static_cast<u32>(block.size()),
                                                     images, groups);
    }
    ~Interpreted() {
        for (Image* image : images) {
            delete image;
        }
    }
    // A copy would delete the same images a second time.
    Interpreted(const Interpreted&) = delete;
    Interpreted& operator=(const Interpreted&) = delete;
};

// The palette as the file holds it: the table, then its four identification words.
std::vector<u8> PaletteWithId(const TimgWriter::Image& image) {
    std::vector<u8> bytes = image.palette;
    for (u32 word : image.paletteId) {
        bytes.insert(bytes.end(), {static_cast<u8>(word >> 24), static_cast<u8>(word >> 16),
                                   static_cast<u8>(word >> 8), static_cast<u8>(word)});
    }
    return bytes;
}

TEST(TimgLoaderTest, TheSignatureNamesVersionsOneToThree) {
    // Only 0xAEFE in the upper half with 1 to 3 in the lower half passes; 0x0101 fails, so the
    // whole lower half is the version, and the byte-swapped token fails too.
    EXPECT_TRUE(TimgLoader::IsValidMagicToken(0xAEFE0001));
    EXPECT_TRUE(TimgLoader::IsValidMagicToken(0xAEFE0003));
    EXPECT_FALSE(TimgLoader::IsValidMagicToken(0xAEFE0000));
    EXPECT_FALSE(TimgLoader::IsValidMagicToken(0xAEFE0004));
    EXPECT_FALSE(TimgLoader::IsValidMagicToken(0xAEFE0101));
    EXPECT_FALSE(TimgLoader::IsValidMagicToken(0x01FEAE00));
}

TEST(TimgLoaderTest, AGroupsImagesAreItsLevelsOn32ByteBoundaries) {
    // One group of three levels, 256, 128 and 64 on a side, written as version 2.
    std::vector<u8> block =
        Timg({{LinearImage(256, 256), LinearImage(128, 128), LinearImage(64, 64)}}, 2);
    const Interpreted read(block);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.groups, 1);
    ASSERT_EQ(read.images.size(), 3u);
    int side = 256;
    for (const Image* image : read.images) {
        EXPECT_EQ(image->width, side);
        EXPECT_EQ(image->height, side);
        // Four bytes per A8R8G8B8 pixel, so 256 gives a stride of 1024.
        EXPECT_EQ(image->stride, side * 4);
        EXPECT_EQ(image->format, FORMAT_A8R8G8B8);
        // The pixels lie inside the block, at an offset that is a multiple of 32.
        EXPECT_EQ((image->pixels - block.data()) % 32, 0);
        // Only the first 16 bytes of each level are compared against the expected picture.
        EXPECT_EQ(BytesAt(image->pixels, 16), BytesAt(Argb(Picture(side, side)).data(), 16));
        side /= 2;
    }
}

TEST(TimgLoaderTest, LinearAndPackedImagesRoundTrip) {
    const struct {
        const char* what;
        TimgWriter::Image written;
    } cases[] = {
        {"linear A8R8G8B8", LinearImage(6, 3)},
        {"linear R5G6B5", LinearImage(6, 3, TimgWriter::FORMAT_R5G6B5)},
        {"linear RGB5A3", LinearImage(6, 3, TimgWriter::FORMAT_RGB5A3)},
        {"linear I8, RGB565 palette",
         LinearImage(6, 3, TimgWriter::FORMAT_I8, TlutFormat::RGB565, 9)},
        {"linear I8, IA8 palette", LinearImage(6, 3, TimgWriter::FORMAT_I8, TlutFormat::IA8, 9)},
        {"packed CMPR", PackedImage(12, 8, TexelFormat::CMPR)},
        {"packed RGBA8", PackedImage(5, 5, TexelFormat::RGBA8)},
        {"packed RGB565", PackedImage(8, 4, TexelFormat::RGB565)},
        {"packed RGB5A3", PackedImage(8, 4, TexelFormat::RGB5A3)},
        {"packed I4", PackedImage(8, 8, TexelFormat::I4)},
        {"packed I8", PackedImage(8, 4, TexelFormat::I8)},
        {"packed IA8", PackedImage(4, 4, TexelFormat::IA8)},
        {"packed C4, RGB565 palette", PackedImage(8, 8, TexelFormat::C4)},
        {"packed C8, IA8 palette", PackedImage(8, 4, TexelFormat::C8, TlutFormat::IA8)},
    };
    for (const auto& c : cases) {
        // Each case is written as a one-group, one-image block in every version.
        for (u8 version : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << c.what << ", version " << int{version});
            std::vector<u8> block = Timg({{c.written}}, version);
            const Interpreted read(block);
            ASSERT_TRUE(read.ok);
            ASSERT_EQ(read.images.size(), 1u);
            const Image& image = *read.images[0];
            EXPECT_EQ(image.format, c.written.format);
            EXPECT_EQ(image.paletteFormat, c.written.paletteFormat);
            // Whether the image is packed follows the FLAG_PACKED bit that was written.
            EXPECT_EQ(image.IsPacked(), (c.written.flags & TimgWriter::FLAG_PACKED) != 0);
            EXPECT_TRUE(image.GetUseAlpha());
            EXPECT_EQ(static_cast<u32>(image.stride), c.written.stride);
            EXPECT_EQ(BytesAt(image.pixels, c.written.texels.size()), c.written.texels);
            // Without a palette the image has none; with one, the table and the 16 identification
            // bytes follow as written.
            if (c.written.palette.empty()) {
                EXPECT_EQ(image.palette, nullptr);
            } else {
                EXPECT_EQ(BytesAt(image.palette, c.written.palette.size() + 16),
                          PaletteWithId(c.written));
            }
        }
    }
}

TEST(TimgLoaderTest, LaterImagesWithoutAPaletteUseTheFirstImagesPalette) {
    // A second C4 image whose palette is cleared, so it has to borrow one.
    TimgWriter::Image second = PackedImage(4, 4, TexelFormat::C4);
    second.palette.clear();
    std::vector<u8> block = Timg({{PackedImage(8, 8, TexelFormat::C4), second}}, 2);
    const Interpreted read(block);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.images.size(), 2u);
    EXPECT_NE(read.images[0]->palette, nullptr);
    // The borrowed palette is the first image's pointer itself, not a copy.
    EXPECT_EQ(read.images[1]->palette, read.images[0]->palette);
}

TEST(TimgLoaderTest, VersionThreeHoldsSeveralGroups) {
    // Goes first in the second group and has no palette of its own.
    TimgWriter::Image lonely = LinearImage(4, 4);
    TimgWriter::Image borrowing = PackedImage(4, 4, TexelFormat::C4);
    borrowing.palette.clear();
    const TimgWriter::Image first = PackedImage(8, 8, TexelFormat::C4);
    std::vector<u8> block = Timg({{first, LinearImage(4, 4)}, {lonely, borrowing}}, 3);
    const Interpreted read(block);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.groups, 2);
    ASSERT_EQ(read.images.size(), 4u);
    EXPECT_EQ(read.images[2]->palette, nullptr);  // first of its group: none of its own
    // The borrowing image takes the palette of the block's first image, not of its group's first,
    // which has none.
    EXPECT_EQ(read.images[3]->palette, read.images[0]->palette);
    for (const Image* image : read.images) {
        EXPECT_EQ((image->pixels - block.data()) % 32, 0);
    }
}

TEST(TimgLoaderTest, TheGroupCountIsHandedBackEvenWhenALaterGroupFails) {
    std::vector<u8> block = Timg({{LinearImage(4, 4)}, {LinearImage(2, 2)}}, 3);
    // Cutting 24 bytes leaves the second group's header readable but its texels incomplete.
    std::vector<u8> cut(block.begin(), block.end() - 24);  // into the last texels
    const Interpreted read(cut);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.groups, 2);
    // The images appended before the failure are handed over, empty, for deleting.
    EXPECT_EQ(read.images.size(), 2u);
    // The second image is appended, but its pixels are never set.
    EXPECT_EQ(read.images[1]->pixels, nullptr);
}

TEST(TimgLoaderTest, VersionOneNumbersAreTranslated) {
    TimgWriter::Image image = LinearImage(4, 4);
    image.paletteFormat = TimgWriter::PALETTE_R5G6B5;
    std::vector<u8> block = Timg({{image}}, 1);
    // Offset 4 + 1 + 12 is the format byte and 4 + 1 + 13 the palette format byte of the first
    // image header, here holding version-one numbers 4 and 1.
    EXPECT_EQ(block[4 + 1 + 12], 4);  // the file's own numbers
    EXPECT_EQ(block[4 + 1 + 13], 1);
    const Interpreted read(block);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.images[0]->format, FORMAT_A8R8G8B8);
    EXPECT_EQ(read.images[0]->paletteFormat, PALETTEFORMAT_R5G6B5);

    const struct {
        u8 format;
        ImageFormat expected;
    } formats[] = {{2, FORMAT_R5G6B5}, {3, FORMAT_RGB5A3}, {5, FORMAT_DXT1}, {10, FORMAT_L4}};
    for (const auto& f : formats) {
        // Written as RGBA8 so its texel data is large enough for each format swapped in below.
        TimgWriter::Image any = PackedImage(8, 8, TexelFormat::RGBA8);  // enough texel bytes
        any.paletteFormat = TimgWriter::PALETTE_NONE;
        std::vector<u8> file = Timg({{any}}, 1);
        file[4 + 1 + 12] = f.format;
        const Interpreted one(file);
        ASSERT_TRUE(one.ok) << int{f.format};
        EXPECT_EQ(one.images[0]->format, f.expected);
    }
    // Version-one palette numbers and their translations; 3 becomes no palette at all.
    const u8 palettes[][2] = {{0, PALETTEFORMAT_A8R8G8B8},
                              {2, PALETTEFORMAT_R5G5B5},
                              {3, PALETTEFORMAT_NONE},
                              {4, PALETTEFORMAT_IA8}};
    for (const auto& p : palettes) {
        std::vector<u8> file = Timg({{LinearImage(4, 4)}}, 1);
        file[4 + 1 + 13] = p[0];
        const Interpreted one(file);
        ASSERT_TRUE(one.ok);
        EXPECT_EQ(one.images[0]->paletteFormat, p[1]);
    }
}

// The first image of the block written in the ReadImage tests, its blocks read back whole.
void ExpectFirstImageOf(const Image* image, const TimgWriter::Image& written) {
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 8);
    EXPECT_TRUE(image->IsPacked());
    EXPECT_EQ(BytesAt(image->pixels, written.texels.size()), written.texels);
    EXPECT_EQ(BytesAt(image->palette, 512 + 16), PaletteWithId(written));
}

TEST(TimgLoaderTest, ReadImageAnswersAnImageThatOwnsItsBlocks) {
    std::vector<u8> block = Timg({{PackedImage(8, 8, TexelFormat::C8), LinearImage(4, 4)}}, 2);
    const TimgWriter::Image written = PackedImage(8, 8, TexelFormat::C8);
    std::unique_ptr<Image> image;
    {
        // The file reads from a copy that is zeroed and then destroyed before the checks, so they
        // pass only if the image holds its own texels and palette.
        std::vector<u8> copy = block;
        MemFile file;
        file.OpenMemory(copy.data(), static_cast<int>(copy.size()), nullptr);
        image.reset(TimgLoader::Instance()->ReadImage(&file));
        std::fill(copy.begin(), copy.end(), u8{0});
    }
    ExpectFirstImageOf(image.get(), written);
}

// A file already in memory is read where it lies, whatever its alignment, and the answer
// still owns its blocks.
TEST(TimgLoaderTest, ReadImageFromMemoryTakesAnyAlignment) {
    const std::vector<u8> block = Timg({{PackedImage(8, 8, TexelFormat::C8), LinearImage(4, 4)}}, 2);
    const TimgWriter::Image written = PackedImage(8, 8, TexelFormat::C8);
    std::unique_ptr<Image> image;
    {
        // One byte of offset puts the file at an odd address.
        std::vector<u8> shifted(block.size() + 1, 0);
        std::memcpy(shifted.data() + 1, block.data(), block.size());
        image.reset(TimgLoader::Instance()->ReadImage(shifted.data() + 1, static_cast<u32>(block.size())));
        std::fill(shifted.begin(), shifted.end(), u8{0});
    }
    ExpectFirstImageOf(image.get(), written);
    // A null pointer of length 0 answers null.
    EXPECT_EQ(TimgLoader::Instance()->ReadImage(static_cast<u8*>(nullptr), 0), nullptr);
}

// Offsets into a one-group version-2 file of one palettised image.
constexpr size_t HEADER = 5;  // signature and image count
// Each offset is HEADER plus the offset within the image header; FORMAT is 5 + 12 = 17, the same
// byte the version-one test writes as 4 + 1 + 12.
constexpr size_t WIDTH = HEADER;
constexpr size_t STRIDE = HEADER + 8;
constexpr size_t FORMAT = HEADER + 12;
constexpr size_t PALETTE_FORMAT = HEADER + 13;
constexpr size_t PALETTE_LENGTH = HEADER + 15;
constexpr size_t DATA_LENGTH = HEADER + 19;
constexpr size_t PALETTE = HEADER + 23;

TEST(TimgLoaderTest, MalformedBlocksAreRefused) {
    // A valid 4x4 I8 image with an RGB565 palette, which every case below alters.
    const std::vector<u8> good =
        Timg({{LinearImage(4, 4, TimgWriter::FORMAT_I8, TlutFormat::RGB565, 5)}}, 2);
    // The byte just after the 512-byte palette table and its 16 identification bytes.
    const size_t padCount = PALETTE + 512 + 16;
    struct Case {
        const char* what;
        size_t at;  // SIZE_MAX: cut the file to `value` bytes instead
        u32 value;
        // True writes a big-endian 32-bit word at `at`; false writes one byte.
        bool word;
    } cases[] = {
        {"empty block", SIZE_MAX, 0, false},
        {"signature cut", SIZE_MAX, 3, false},
        {"version 0", 3, 0, false},
        {"version 4", 3, 4, false},
        {"other magic", 0, 0xAF, false},
        {"no images", 4, 0, false},
        {"header cut", SIZE_MAX, 20, false},
        {"width 0", WIDTH, 0, true},
        {"width beyond any texture", WIDTH, 0x10000, true},
        {"format past the last", FORMAT, FORMAT_COUNT, false},
        {"palette format 4", PALETTE_FORMAT, 4, false},
        {"palette format past IA8", PALETTE_FORMAT, 6, false},
        {"palette past the end", PALETTE_LENGTH, 0xFFFFFFF0u, true},
        {"palette shorter than its table", PALETTE_LENGTH, 256, true},
        {"palettised image without palette", PALETTE_LENGTH, 0, true},
        {"palette shorter than its format's table", PALETTE_FORMAT, PALETTEFORMAT_A8R8G8B8, false},
        {"palette cut", SIZE_MAX, PALETTE + 100, false},
        {"identification words cut", SIZE_MAX, PALETTE + 520, false},
        {"padding count cut", SIZE_MAX, padCount, false},
        {"padding past the end", padCount, 250, false},
        {"texels past the end", DATA_LENGTH, 0xFFFFFF00u, true},
        {"texels shorter than the image", DATA_LENGTH, 15, true},
        {"rows further apart than the texels", STRIDE, 5, true},
        {"texels cut", SIZE_MAX, static_cast<u32>(good.size() - 32 - 1), false},
    };
    // Each case alters a fresh copy of the good block, so only one thing is wrong at a time.
    for (const Case& c : cases) {
        std::vector<u8> block = good;
        if (c.at == SIZE_MAX) {
            // Truncates the block to `value` bytes.
            block.resize(c.value);
        } else if (c.word) {
            WriteBig32(&block[c.at], c.value);
        } else {
            block[c.at] = static_cast<u8>(c.value);
        }
        const Interpreted read(block);
        EXPECT_FALSE(read.ok) << c.what;
    }
}

TEST(TimgLoaderTest, EveryShorterBlockIsRefusedWithoutReadingPastIt) {
    const std::vector<u8> good = Timg({{PackedImage(8, 8, TexelFormat::C4), LinearImage(4, 2)},
                                       {PackedImage(4, 4, TexelFormat::RGBA8)}},
                                      3);
    // The last texels fill 64 bytes, so the file ends with them.
    for (size_t length = 0; length < good.size(); ++length) {
        // Every prefix, from empty up to one byte short, must fail.
        std::vector<u8> block(good.begin(), good.begin() + static_cast<long>(length));
        // Asks the vector to drop spare capacity, so the block ends where its allocation ends and
        // a memory checker can catch a read past it.
        block.shrink_to_fit();
        const Interpreted read(block);
        EXPECT_FALSE(read.ok) << length;
    }
}

}  // namespace
