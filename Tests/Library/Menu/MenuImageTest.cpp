/*
 * Tests the menu image widget, which keeps a list of frames, each holding a texture name, a
 * counted texture reference and a UV rectangle, plus a current frame index and an animation mode
 * driven by a timer. Settings keys passed through ReadKeys size the frame list and choose textures
 * and mode. LoadAssets resolves names into textures, and UnloadAssets drops the textures while
 * keeping the names. Advance moves the timer and the frame in the animated modes, and drawing over
 * a fixed screen area is checked by reading pixels back against a blue background. Frame counts
 * and indices out of range are clamped or refused with warnings instead of being drawn.
 */
#include "Library/Menu/MenuImage.h"

#include "Library/Graphics/Texture.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <cmath>
#include <string>

namespace {

using menutest::ReadKeys;
using menutest::WidgetDrawTest;

// Images over the middle of the screen.
class MenuImageTest : public WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        // Returns before any picture is made when the base fixture has skipped the test.
        if (IsSkipped()) {
            return;
        }
        // Red, green, white and black quadrants.
        PutPicture("quads.tga", Quadrants(8, 8, {RED, GREEN, WHITE, 0x000000FF}), 8, 8);
    }

    // A 40 by 40 area at (100, 100): (120, 120) is its centre, and x 98 lies just left of its
    // edge.
    static constexpr FRect AREA = FRect(100.0f, 100.0f, 40.0f, 40.0f);
    static constexpr int INSIDE_X = 120;
    static constexpr int INSIDE_Y = 120;
};

TEST_F(MenuImageTest, FrameCountsFromFilesResizeTheListWithinBounds) {
    struct Case {
        const char* count;
        int frames;
    };
    // 0 is accepted and empties the list, while 1000, a very large count and a negative one each
    // leave a single frame.
    const Case cases[] = {{"3", 3}, {"0", 0}, {"1", 1}, {"1000", 1}, {"100000000", 1}, {"-4", 1}};
    for (const Case& c : cases) {
        MenuImage image;
        // Texture1 is read first, so the list already holds one named frame when FrameCount
        // resizes it.
        ReadKeys(image, {{"Texture1", "<CP>\\red.tga"}});
        ReadKeys(image, {{"FrameCount", c.count}});
        ASSERT_EQ(image.GetFrameCount(), c.frames) << c.count;
        for (int i = 1; i < image.GetFrameCount(); ++i) {
            // Frames added by growing the list have no texture name and a UV rectangle of zero
            // width.
            EXPECT_TRUE(image.frames[i].textureName.IsEmpty()) << c.count;
            EXPECT_EQ(image.frames[i].uvRect.width, 0.0f) << c.count;
        }
    }
}

TEST_F(MenuImageTest, AnImageWithoutFramesOrWithAnUnknownModeDrawsNothing) {
    MenuImage none;
    // Animation 1 on an empty list checks that advancing neither moves the index nor yields a
    // texture.
    ReadKeys(none, {{"FrameCount", "0"}, {"Animation", "1"}});
    Advance(none, 2.0f);
    EXPECT_EQ(none.currentFrame, 0);
    EXPECT_EQ(none.GetTexture(), nullptr);
    EXPECT_EQ(CountDraws(none, AREA), 0u);

    MenuImage odd;
    // Mode 7 is none of the known modes, so even a loaded texture is not drawn.
    ReadKeys(odd, {{"Texture1", "<CP>\\red.tga"}, {"Animation", "7"}});
    odd.LoadAssets();
    EXPECT_EQ(CountDraws(odd, AREA), 0u);
    ExpectPixel(INSIDE_X, INSIDE_Y, BLUE_BACKGROUND);
}

TEST_F(MenuImageTest, TheCurrentFrameIsKeptWithinTheListAndChangesOutsideItAreIgnored) {
    MenuImage image;
    MakeTwoFrames(image);
    // An index past the two frames is pulled back to the last one, 1, when keys are read.
    image.currentFrame = 5;
    ReadKeys(image, {});
    EXPECT_EQ(image.currentFrame, 1);
    // There is no frame 9, so there is no texture to report.
    image.SetFrame(9);
    EXPECT_EQ(image.GetTexture(), nullptr);
    const int warnings = Warnings();
    // Each of these three calls names a frame outside the list, and each must add one warning
    // instead of changing a frame.
    image.ChangeTexture(String("<CP>\\red.tga"), -1);
    image.SetTextureRect(FRect(0, 0, 1, 1), 4);
    image.SetEmptyTexture(-3);
    EXPECT_EQ(Warnings(), warnings + 3);
    // With no texture for the current frame, nothing is drawn.
    EXPECT_EQ(CountDraws(image, AREA), 0u);
}

TEST_F(MenuImageTest, TexturesAreCountedReferencesThatTheImageGivesBack) {
    MenuImage image;
    MakeTwoFrames(image);
    Texture* const red = image.frames[0].texture;
    ASSERT_NE(red, nullptr);
    // An extra reference held by the test keeps the texture alive through the swaps so its count
    // can still be read; it is given back at the end.
    red->AddReference();
    const int held = red->GetReferenceCount();
    // Installing the texture already held keeps it alive.
    image.ChangeTexture(red, 0);
    // Installing the same texture again leaves the count unchanged: no reference is added or
    // dropped.
    EXPECT_EQ(red->GetReferenceCount(), held);
    image.ChangeTexture(image.frames[1].texture, 0);
    // Swapping in frame 1's texture drops exactly the one reference the image held on red.
    EXPECT_EQ(red->GetReferenceCount(), held - 1);
    EXPECT_EQ(image.frames[0].texture, image.frames[1].texture);
    // The file name stays what it was.
    EXPECT_STREQ(image.frames[0].textureName.c_str(), "<CP>\\red.tga");
    red->RemoveReference();
}

TEST_F(MenuImageTest, AStillImageShowsItsCurrentFrameTintedByItsColour) {
    MenuImage image;
    MakeTwoFrames(image);
    Draw(image, AREA);
    // Frame 0 at full opacity is pure red inside the area, with the background just past its left
    // edge.
    ExpectPixel(INSIDE_X, INSIDE_Y, {255, 0, 0});
    ExpectPixel(98, 120, BLUE_BACKGROUND);
    image.SetFrame(1);
    image.SetOpacity(0.5f);
    // Half green over the red drawn before.
    Draw(image, AREA);
    // Half of green (0, 255, 0) over red (255, 0, 0) gives about (127, 127, 0).
    ExpectPixel(INSIDE_X, INSIDE_Y, {127, 127, 0}, 4);
}

TEST_F(MenuImageTest, AnEmptyTextureRectangleShowsTheWholeTextureAndAnotherItsTexels) {
    MenuImage image;
    // Without bilinear filtering each quadrant keeps its colour up to its edges, so the points
    // near each corner read exact colours.
    ReadKeys(image, {{"Texture1", "<CP>\\quads.tga"}, {"BilinearFiltering", "0"}});
    image.LoadAssets();
    Draw(image, AREA);
    ExpectPixel(105, 105, {255, 0, 0});
    ExpectPixel(135, 105, {0, 255, 0});
    ExpectPixel(105, 135, {255, 255, 255});
    ExpectPixel(135, 135, {0, 0, 0});
    // The green quadrant's texels across the whole item.
    image.SetTextureRect(FRect(4, 0, 4, 4), -1);
    Draw(image, AREA);
    ExpectPixel(105, 105, {0, 255, 0});
    ExpectPixel(135, 135, {0, 255, 0});
}

TEST_F(MenuImageTest, AnimatedImagesAdvanceOneFrameEachFrameTimeAndWrap) {
    // The three animated modes step alike, with a frame time of 1.5 seconds: after 1.0 the frame
    // is still 0, a further 0.5 reaches frame 1 with the timer back at 0, and 1.5 more wraps to
    // frame 0.
    for (int mode : {int(MenuImage::IA_SLIDESHOW), int(MenuImage::IA_BLINKING), int(MenuImage::IA_SLIDESHOW_NO_ANIM)}) {
        MenuImage image;
        MakeTwoFrames(image);
        image.SetImageAnimation(MenuImage::ImageAnimation(mode));
        Advance(image, 1.0f);
        EXPECT_EQ(image.currentFrame, 0) << mode;
        Advance(image, 0.5f);
        EXPECT_EQ(image.currentFrame, 1) << mode;
        EXPECT_EQ(image.animationTimer, 0.0f) << mode;
        Advance(image, 1.5f);
        EXPECT_EQ(image.currentFrame, 0) << mode;
    }
    MenuImage still;
    MakeTwoFrames(still);
    // With no animation mode set, time never changes the frame.
    Advance(still, 5.0f);
    EXPECT_EQ(still.currentFrame, 0);
}

TEST_F(MenuImageTest, ASlideshowCrossFadesIntoTheNextFrameAtTheEndOfEach) {
    struct Case {
        float fadeTime;
        float timer;
        bool fullyVisible;
        int green;  // of the pixel: the next frame's share
    };
    // With a frame time of 1.5 the fade covers the last fadeTime seconds of each frame: a fade of
    // 1.5 starts at once, so 0.75 is half way (127 green); a fade of 0.5 starts at 1.0, so 0.75
    // and 1.0 are still fully red and 1.25 is half way.
    const Case cases[] = {
        {1.5f, 0.0f, true, 0},    {1.5f, 0.75f, false, 127}, {0.5f, 0.75f, true, 0},
        {0.5f, 1.25f, false, 127}, {0.5f, 1.0f, true, 0},
    };
    for (const Case& c : cases) {
        MenuImage image;
        MakeTwoFrames(image);
        image.SetImageAnimation(MenuImage::IA_SLIDESHOW);
        image.animationFadeTime = c.fadeTime;
        image.animationTimer = c.timer;
        EXPECT_EQ(image.IsFullImageVisible(), c.fullyVisible) << c.fadeTime << " " << c.timer;
        // A blue clear would show through if the two frames together fell short of full alpha; the
        // expected pixel has no blue.
        ClearEfb({0, 0, 255, 255});
        Draw(image, AREA);
        ExpectPixel(INSIDE_X, INSIDE_Y, {255 - c.green, c.green, 0}, 4);
    }
    // One frame has nothing to fade into.
    MenuImage single;
    ReadKeys(single, {{"Animation", "1"}});
    single.animationTimer = 1.0f;
    EXPECT_TRUE(single.IsFullImageVisible());
}

TEST_F(MenuImageTest, ABlinkingImageFadesOutAndBackOncePerFrameTime) {
    struct Case {
        float timer;
        int red;
    };
    // Blinking runs from full at 0 to nothing at 0.75, half the 1.5-second frame time, and is half
    // way at 0.375; red falls as the blue background shows through.
    for (const Case& c : {Case{0.0f, 255}, Case{0.75f, 0}, Case{0.375f, 127}}) {
        MenuImage image;
        MakeTwoFrames(image);
        image.SetImageAnimation(MenuImage::IA_BLINKING);
        image.animationTimer = c.timer;
        ClearEfb({0, 0, 255, 255});
        Draw(image, AREA);
        ExpectPixel(INSIDE_X, INSIDE_Y, {c.red, 0, 255 - c.red}, 4);
    }
}

TEST_F(MenuImageTest, AFrameTimeOfZeroNeitherDividesByZeroNorHidesTheImage) {
    for (int mode : {int(MenuImage::IA_BLINKING), int(MenuImage::IA_SLIDESHOW)}) {
        MenuImage image;
        MakeTwoFrames(image);
        // Mode and a zero frame time come in through keys, as a settings file would give them.
        ReadKeys(image, {{"Animation", std::to_string(mode).c_str()}, {"AnimationTime", "0"}});
        Advance(image, 0.1f);
        image.animationTimer = 0.1f;
        EXPECT_TRUE(image.IsFullImageVisible()) << mode;
        ClearEfb({0, 0, 255, 255});
        Draw(image, AREA);
        const Rgb shown = Pixel(INSIDE_X, INSIDE_Y);
        // No blue means the background is fully covered; red plus green equal to 255 allows either
        // frame or a mix of the two.
        EXPECT_EQ(shown.b, 0) << mode;
        EXPECT_EQ(shown.r + shown.g, 255) << mode;
    }
}

TEST_F(MenuImageTest, UnloadingDropsTheTexturesAndLoadingReadsThemAgainByName) {
    MenuImage image;
    MakeTwoFrames(image);
    // Changing the file of frame 0 records the new name, which LoadAssets reads again after the
    // unload.
    image.ChangeTextureFile(String("<CP>\\green.tga"), 0);
    EXPECT_STREQ(image.frames[0].textureName.c_str(), "<CP>\\green.tga");
    image.UnloadAssets();
    EXPECT_EQ(image.frames[0].texture, nullptr);
    EXPECT_EQ(image.frames[1].texture, nullptr);
    image.LoadAssets();
    Draw(image, AREA);
    ExpectPixel(INSIDE_X, INSIDE_Y, {0, 255, 0});
    // Emptying frame 0 removes its name as well, and nothing is drawn for it.
    image.SetEmptyTexture(0);
    EXPECT_TRUE(image.frames[0].textureName.IsEmpty());
    EXPECT_EQ(CountDraws(image, AREA), 0u);
}

TEST_F(MenuImageTest, ImagesAreMadeByClassName) {
    // Registration makes the class name known to the factories; the image is made both as a menu
    // item and as a generic object.
    MenuItem::Register();
    MenuItem* const item = GenericFactory<MenuItem>::Instance()->Create("MenuImage", true);
    EXPECT_NE(dynamic_cast<MenuImage*>(item), nullptr);
    delete item;
    Object* const object = GenericFactory<Object>::Instance()->Create("MenuImage", true);
    EXPECT_NE(dynamic_cast<MenuImage*>(object), nullptr);
    delete object;
}

}  // namespace
