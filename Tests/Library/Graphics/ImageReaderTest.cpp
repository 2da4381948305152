/*
 * Checks how ImageReader picks a file kind from a name, and how it reads TGA, TIMG and TPL images
 * from files on a FileTestDisc or from bytes in memory. The inputs are made with the
 * ImageTestFiles writers, so each expected value comes from a known picture. Unreadable, empty,
 * missing or unsupported inputs are expected to give null.
 */
#include "ImageTestFiles.h"

#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageReader.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ImageTestFiles;

// Only the text after the last dot counts, and case is ignored. A name with nothing before the
// dot, no dot or nothing after it gives IMAGE_FORMAT_UNKNOWN.
TEST(ImageReaderTest, TheKindComesFromTheLastExtension) {
    const struct {
        const char* name;
        ImageFileFormat format;
    } cases[] = {
        {"Tex.TGA", IMAGE_FORMAT_TGA},
        {"dir.x/tex.tga", IMAGE_FORMAT_TGA},
        {"tex.tga.bak", IMAGE_FORMAT_UNKNOWN},
        {".tga", IMAGE_FORMAT_UNKNOWN},
        {"tex", IMAGE_FORMAT_UNKNOWN},
        {"a.wii", IMAGE_FORMAT_WII},
        {"a.Pc", IMAGE_FORMAT_PC},
        {"a.timg", IMAGE_FORMAT_TIMG},
        {"a.TIMG", IMAGE_FORMAT_TIMG},
        {"a.tpl", IMAGE_FORMAT_TPL},
        {"a.png", IMAGE_FORMAT_UNKNOWN},
        {"a.", IMAGE_FORMAT_UNKNOWN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageReader::Instance()->GetImageFormat(c.name), c.format) << c.name;
    }
}

class ImageReaderFileTest : public testing::Test {
protected:
    std::unique_ptr<Image> Read(const char* name) {
        // ReadImage hands back a new Image, which the unique_ptr owns from here.
        return std::unique_ptr<Image>(ImageReader::Instance()->ReadImage(name));
    }

    FileTestDisc disc;
};

TEST_F(ImageReaderFileTest, ReadsEachKindFromTheDisc) {
    TgaWriter::Options options;
    disc.Write("tex/a.tga", AsString(Tga(Picture(4, 2), 4, 2, options)));
    // A version 2 TIMG with one group of two images, 8 x 4 and then 4 x 2.
    disc.Write("tex/a.timg", AsString(Timg({{LinearImage(8, 4), LinearImage(4, 2)}}, 2)));
    disc.Write("tex/a.tpl", AsString(Tpl({TplTexture(8, 8, TexelFormat::CMPR)})));
    // The .wii file exists only so the reader finds it; its bytes are not an image.
    disc.Write("tex/a.wii", "whatever");

    const auto tga = Read("tex/a.tga");
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(tga->format, FORMAT_A8R8G8B8);
    // 4 x 2 texels of four bytes make 32 bytes, in the device's ARGB order.
    EXPECT_EQ(std::vector<u8>(tga->pixels, tga->pixels + 32), Argb(Picture(4, 2)));

    // The name differs in case from the file written above and still reads.
    const auto timg = Read("tex/A.TIMG");
    ASSERT_NE(timg, nullptr);
    EXPECT_EQ(timg->width, 8);  // the first image only

    const auto tpl = Read("tex/a.tpl");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->format, FORMAT_DXT1);

    // A .wii name is known to GetImageFormat, but reading it gives null here, as a missing file
    // does.
    EXPECT_EQ(Read("tex/a.wii"), nullptr);
    EXPECT_EQ(Read("tex/missing.tga"), nullptr);
}

TEST_F(ImageReaderFileTest, FilesThatDoNotDecodeAnswerNull) {
    disc.Write("bad.tga", "not a picture at all");
    disc.Write("bad.timg", "not a picture at all");
    disc.Write("bad.tpl", "not a picture at all");
    disc.Write("empty.tga", "");
    for (const char* name : {"bad.tga", "bad.timg", "bad.tpl", "empty.tga"}) {
        EXPECT_EQ(Read(name), nullptr) << name;
    }
}

TEST_F(ImageReaderFileTest, ReadsFromMemoryByTheNamesKind) {
    TgaWriter::Options options;
    std::vector<u8> tga = Tga(Picture(3, 3), 3, 3, options);
    std::vector<u8> timg = Timg({{LinearImage(2, 2)}}, 3);
    ImageReader* reader = ImageReader::Instance();

    // The name only picks the decoder; the bytes come from memory.
    std::unique_ptr<Image> image(
        reader->ReadImage(tga.data(), static_cast<u32>(tga.size()), "x.tga"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    image.reset(reader->ReadImage(timg.data(), static_cast<u32>(timg.size()), "x.timg"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    // TGA bytes under a TIMG name fail to decode rather than being read as TGA.
    EXPECT_EQ(reader->ReadImage(tga.data(), static_cast<u32>(tga.size()), "x.timg"), nullptr);
    EXPECT_EQ(reader->ReadImage(tga.data(), static_cast<u32>(tga.size()), "x.wii"), nullptr);

    // A TPL name reads the named file.
    disc.Write("x.tpl", AsString(Tpl({TplTexture(4, 4, TexelFormat::RGB565)})));
    // With a TPL name the bytes passed in are not used: x.tpl on the disc is read instead, which
    // gives its R5G6B5 format.
    image.reset(reader->ReadImage(tga.data(), static_cast<u32>(tga.size()), "x.tpl"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format, FORMAT_R5G6B5);
}

TEST_F(ImageReaderFileTest, InterpretImagesHandsOverEveryImageOfEveryGroup) {
    std::vector<u8> block = Timg({{LinearImage(8, 8), LinearImage(4, 4)}, {LinearImage(2, 2)}}, 3);
    std::vector<Image*> images;
    u8 groups = 0;
    // images receives one Image for each image across both groups, here 2 + 1 = 3, and the caller
    // deletes them.
    ASSERT_TRUE(ImageReader::Instance()->InterpretImages(
        block.data(), static_cast<u32>(block.size()), images, groups));
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(images.size(), 3u);
    for (Image* image : images) {
        delete image;
    }
}

}  // namespace
