#include "Console/bink/Bink.h"
#include "Library/File/DataFileSystem.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageReader.h"
#include "Tests/Console/bink/BinkFrameBuffers.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tests/Tools/SampleDisc/PictureTexels.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleMenus.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/SampleDisc/SampleVideos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The sample disc's textures read back through the game's own readers.
TEST(SampleDiscTexturesTest, EveryTextureOfTheSampleDiscDecodes) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;

    const struct {
        const char* path;
        SampleTextures::Picture picture;
        ImageFormat format;
    } cases[] = {
        {SampleTextures::HOME_BUTTON_TGA, SampleTextures::HomeButtonUnavailable(), FORMAT_A8R8G8B8},
        {SampleTextures::HOME_BUTTON_TIMG, SampleTextures::HomeButtonUnavailable(), FORMAT_RGB5A3},
        {SampleTextures::MOTION_BLUR_MASK_TGA, SampleTextures::MotionBlurMask(), FORMAT_A8R8G8B8},
        {SampleTextures::STRAP_REMINDER_TGA, SampleTextures::StrapReminder(), FORMAT_I4},
        {SampleTextures::STRAP_REMINDER_TIMG, SampleTextures::StrapReminder(), FORMAT_I4},
        {SampleTextures::ICON_TPL, SampleTextures::Icon(), FORMAT_RGB5A3},
        {"wii/banner/bnr_eng.tpl", SampleTextures::Banner(), FORMAT_RGB5A3},
        {SampleTextures::LOADING_FLAKE_TGA, SampleTextures::LoadingFlake(), FORMAT_A8R8G8B8},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Image> image(ImageReader::Instance()->ReadImage(c.path));
        ASSERT_NE(image, nullptr) << c.path;
        EXPECT_EQ(static_cast<u32>(image->width), c.picture.width) << c.path;
        EXPECT_EQ(static_cast<u32>(image->height), c.picture.height) << c.path;
        EXPECT_EQ(image->format, c.format) << c.path;
    }
    // The TGA sign keeps its exact colours: the top-left corner is clear, the centre white.
    const std::unique_ptr<Image> sign(
        ImageReader::Instance()->ReadImage(SampleTextures::HOME_BUTTON_TGA));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->pixels[0], 0);
    const u8* centre = sign->pixels + 32 * sign->stride + 32 * 4;
    EXPECT_EQ(std::vector<u8>(centre, centre + 4), (std::vector<u8>{255, 255, 255, 255}));
}

// The loading screen's backgrounds come from its own archive, not from the disc's folders.
TEST(SampleDiscTexturesTest, LoadingBackgroundsDecodeFromTheirArchive) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    DataFileSystem* const archives = DataFileSystem::Instance();
    ASSERT_TRUE(archives->Open(SampleTextures::LOADING_ARCHIVE, DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT));
    for (const char* path : SampleTextures::LOADING_BACKGROUNDS) {
        EXPECT_FALSE(std::filesystem::exists(disc.Root() / path)) << path;
        const std::unique_ptr<Image> image(ImageReader::Instance()->ReadImage(path));
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(image->format, FORMAT_A8R8G8B8) << path;
    }
    archives->Close(SampleTextures::LOADING_ARCHIVE, false);
}

// The loading screen draws its background picture and nothing else: the title across the dark
// top of its sky is the text a player reads while a state loads. White letters, one run of them
// centred across the middle of the picture, on a picture of its screen's shape (the screen
// stretches it whole) tall enough that the letters keep their strokes.
TEST(SampleDiscTexturesTest, EveryLoadingBackgroundCarriesTheTitleAcrossItsSky) {
    for (const bool wide : {false, true}) {
        for (const bool dusk : {false, true}) {
            SCOPED_TRACE(std::string(wide ? "16:9" : "4:3") + (dusk ? ", dusk" : ", day"));
            SampleTextures::Picture picture;
            std::string error;
            ASSERT_TRUE(SampleTextures::LoadingBackground(dusk, wide, picture, error)) << error;
            EXPECT_NEAR(static_cast<double>(picture.width) / picture.height, wide ? 16.0 / 9.0 : 4.0 / 3.0, 0.01);
            EXPECT_GE(picture.height, 384u);
            ASSERT_EQ(picture.rgba.size(), std::size_t{picture.width} * picture.height * 4);
            const auto white = [&picture](std::uint32_t x, std::uint32_t y) {
                const std::uint8_t* const texel = &picture.rgba[(std::size_t{y} * picture.width + x) * 4];
                return texel[0] >= 230 && texel[1] >= 230 && texel[2] >= 230;
            };
            // The title's band: the picture's top quarter. Its letters: the row crossing most
            // strokes, and how far the white reaches to either side.
            std::uint32_t left = picture.width;
            std::uint32_t right = 0;
            int mostStrokes = 0;
            for (std::uint32_t y = 0; y < picture.height / 4; ++y) {
                int strokes = 0;
                for (std::uint32_t x = 0; x < picture.width; ++x) {
                    if (white(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        strokes += x == 0 || !white(x - 1, y) ? 1 : 0;
                    }
                }
                mostStrokes = std::max(mostStrokes, strokes);
            }
            EXPECT_GE(mostStrokes, 12) << "no line of letters across the sky";
            ASSERT_LT(left, right);
            EXPECT_GT(right - left, picture.width / 3);
            EXPECT_NEAR(0.5 * (left + right), 0.5 * picture.width, 0.05 * picture.width);
            // The sky beside the title is dark enough for white letters to read.
            const std::uint8_t* const sky = &picture.rgba[(std::size_t{picture.height / 8} * picture.width + 1) * 4];
            EXPECT_GE(1.05 / (RelativeLuminance(sky[0], sky[1], sky[2]) + 0.05), 4.5);
        }
    }
}

class SampleDiscTextureLoadTest : public TextureTestSetup {};

// The game asks for the mask under its own spelling; the texture manager lowers the path, and
// the disc must still find the file whatever case the builder gave its folders.
TEST_F(SampleDiscTextureLoadTest, TheMotionBlurMaskLoadsUnderTheGamesPath) {
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    Texture* const missing = manager->LoadMissingTexture();
    Texture* const mask = manager->Load("<CP>/Misc/Textures/motionBlurMask.tga", 1, true, true);
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(mask, missing);
    EXPECT_EQ(static_cast<u32>(mask->GetWidth()), SampleTextures::MotionBlurMask().width);
    mask->RemoveReference();
    missing->RemoveReference();
}

// The reminder is drawn over the full height of the screen at 4:3: a picture of that shape keeps
// its texels square, and one as wide as the console's picture stays sharp where a small one
// stretched that far blurred. The screen is white beside it, so its own edge is white too.
TEST(SampleDiscTexturesTest, TheStrapReminderIsASharpFourByThreePictureWithWhiteEdges) {
    const SampleTextures::Picture strap = SampleTextures::StrapReminder();
    EXPECT_EQ(strap.width * 3, strap.height * 4);
    EXPECT_GE(strap.width, 512u);
    ASSERT_EQ(strap.rgba.size(), std::size_t{strap.width} * strap.height * 4);
    const auto white = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* const texel = &strap.rgba[(std::size_t{y} * strap.width + x) * 4];
        return texel[0] == 255 && texel[1] == 255 && texel[2] == 255 && texel[3] == 255;
    };
    for (std::uint32_t y = 0; y < strap.height; ++y) {
        EXPECT_TRUE(white(0, y) && white(strap.width - 1, y)) << y;
    }
}

// The pointer is drawn at a fixed share of its picture's size over every screen, pale buttons
// and snow among them: a white arrow large enough to find at a glance, whose white never
// touches the clear texels round it, so a dark rim shows on white and a white core on dark.
TEST(SampleMenusPointer, IsALargeWhiteArrowWithADarkRimAllRound) {
    const SampleTextures::Picture pointer = SampleMenus::CursorPicture();
    ASSERT_EQ(pointer.rgba.size(), std::size_t{pointer.width} * pointer.height * 4);
    const auto texel = [&](int x, int y) -> const std::uint8_t* {
        return &pointer.rgba[(static_cast<std::size_t>(y) * pointer.width + static_cast<std::size_t>(x)) * 4];
    };
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < static_cast<int>(pointer.width) && y < static_cast<int>(pointer.height) &&
               texel(x, y)[3] == 255;
    };
    const auto whiteAt = [&](int x, int y) { return opaque(x, y) && texel(x, y)[0] == 255 && texel(x, y)[2] == 255; };
    // The tip, the hot spot, at the top-left corner.
    EXPECT_TRUE(opaque(1, 1));
    int whites = 0;
    int rims = 0;
    int lowest = 0;
    for (int y = 0; y < static_cast<int>(pointer.height); ++y) {
        for (int x = 0; x < static_cast<int>(pointer.width); ++x) {
            if (!opaque(x, y)) {
                EXPECT_EQ(texel(x, y)[3], 0) << x << ", " << y;
                continue;
            }
            lowest = y;
            if (!whiteAt(x, y)) {
                ++rims;
                EXPECT_EQ(texel(x, y)[0], SampleMenus::RIM_COLOUR[0]) << x << ", " << y;
                continue;
            }
            ++whites;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    EXPECT_TRUE(opaque(x + dx, y + dy)) << x << ", " << y;
                }
            }
        }
    }
    // Drawn at seven tenths of its texels, the arrow stands well over thirty pixels tall.
    EXPECT_GE(lowest, 48);
    EXPECT_GT(whites, 300);
    EXPECT_GT(rims, 200);
}

// One of the disc's clips opened through the console's video calls, with frame buffers of its
// own, to look at the brightness of single frames.
class SampleVideoFrames {
public:
    explicit SampleVideoFrames(const std::string& path) : bink(BinkOpen(path.c_str(), 0)) {
        if (bink != nullptr) {
            frames.Register(bink);
        }
    }
    ~SampleVideoFrames() { BinkClose(bink); }
    SampleVideoFrames(const SampleVideoFrames&) = delete;
    SampleVideoFrames& operator=(const SampleVideoFrames&) = delete;

    bool IsOpen() const { return bink != nullptr; }
    u32 Frames() const { return bink->Frames; }

    // The mean luma of frame `frame` (1 to Frames) over the picture's texels.
    double MeanLuma(u32 frame) {
        BinkGoto(bink, frame, 0);
        BinkDoFrame(bink);
        double sum = 0.0;
        for (u32 y = 0; y < bink->Height; ++y) {
            for (u32 x = 0; x < bink->Width; ++x) {
                sum += frames.Texel(&BINKFRAMEPLANESET::YPlane, x, y);
            }
        }
        return sum / (static_cast<double>(bink->Width) * bink->Height);
    }

private:
    HBINK bink;
    BinkFrameBuffers frames;
};

// The slide show holds a video's last frame until its slide has faded out: a clip that ends
// on its picture, not faded to black in its own frames, leaves no black screen behind it.
TEST(SampleVideosTest, EveryClipEndsOnItsPictureRatherThanInBlack) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    for (const char* name : SampleVideos::NAMES) {
        for (const char* region : SampleVideos::REGIONS) {
            const std::string path = std::string(SampleVideos::FOLDER) + "/" + name + region + ".bik";
            SCOPED_TRACE(path);
            SampleVideoFrames clip(path);
            ASSERT_TRUE(clip.IsOpen()) << BinkGetError();
            const double middle = clip.MeanLuma(clip.Frames() / 2);
            EXPECT_GT(middle, 30.0);
            EXPECT_GT(clip.MeanLuma(clip.Frames()), 0.9 * middle);
        }
    }
}

}  // namespace
