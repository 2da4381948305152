/*
 * Renders the fatal error screen through FatalErrorDrawing::Draw on a headless GL context and
 * judges the presented frame by its bright pixels. ReadInk reads back the last presented picture
 * and reduces it to a count of near-white pixels and the box around them. The fixture's Show sets
 * the language, renders one error type and calls ReadInk. SetUp starts graphics, installs the draw
 * hook and saves the language; TearDown undoes these steps only when SetUp got that far.
 */
#include "Library/Platform/wii/FatalErrorDrawing.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXHostImage.h"
#include "Library/CommonSettings.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Tests/Support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The bright pixels of the presented picture: how many, and the box around them.
struct Ink {
    int count = 0;
    // Left and top start far above any pixel index and right and bottom at -1, so the first bright
    // pixel sets all four; when none is found, right stays below left.
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    // Size of the picture read back; both stay 0 when no frame could be read.
    int width = 0;
    int height = 0;
};

Ink ReadInk() {
    GXHostImage image;
    Ink ink;
    // A failed read returns an Ink with a count of 0, which the tests' count checks then reject.
    if (!GXDevice::Get().ReadPresentedFrame(image)) {
        return ink;
    }
    ink.width = int(image.width);
    ink.height = int(image.height);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            // Four bytes per pixel in rows of image.width pixels, so pixel (x, y) starts at (y *
            // width + x) * 4; the index is computed in size_t so a large picture does not overflow
            // int.
            const u8* pixel = &image.rgba[(size_t(y) * image.width + x) * 4];
            // A pixel counts as ink only when red, green and blue are all above 128, which leaves
            // the black background out.
            if (pixel[0] > 128 && pixel[1] > 128 && pixel[2] > 128) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

class FatalErrorDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        // Set only once a context exists, so TearDown of a skipped test touches nothing SetUp did
        // not start.
        drawing = true;
        screen->Init();
        screen->SetDrawHook(FatalErrorDrawing::Draw);
        // Saved because Show changes this shared setting; TearDown puts it back.
        language = CommonSettings::Instance()->language;
    }
    void TearDown() override {
        if (!drawing) {
            return;
        }
        CommonSettings::Instance()->SetLanguage(language);
        screen->SetDrawHook(nullptr);
        // Clears the error mark on the shared screen instance so it does not carry over into other
        // tests.
        screen->wasError = false;
        screen->Exit();
        Render2d::Instance()->Exit();
        // Outstanding graphics work is synced before the manager exits.
        GraphicsManager::Instance()->Sync();
        GraphicsManager::Instance()->Exit();
    }

    // The picture the screen presents for the type in the language.
    Ink Show(FatalErrorScreen::ErrorType type, CommonSettings::Language shown) {
        CommonSettings::Instance()->SetLanguage(shown);
        // Render presents the frame itself, so ReadInk right afterwards sees this message.
        screen->Render(type, false);
        return ReadInk();
    }

    FatalErrorScreen* const screen = FatalErrorScreen::Instance();
    CommonSettings::Language language = CommonSettings::LANGUAGE_ENGLISH;
    bool drawing = false;
};

// White text, centred on black, within the wrap width, presented by the call itself.
TEST_F(FatalErrorDrawingTest, TheMessageIsPresentedCentredOnBlack) {
    const Ink ink = Show(FatalErrorScreen::ERROR_NAND_UNKNOWN, CommonSettings::LANGUAGE_ENGLISH);
    ASSERT_GT(ink.count, 500) << "the text is drawn";
    const int target = GraphicsManager::Instance()->GetRenderTarget()->GetWidth();
    // The presented picture can differ in size from the render target the layout uses, so widths
    // given in target units are scaled. For example, a 640-wide target presented at 1280 gives a
    // scale of 2, and WRAP_WIDTH then allows twice as many pixels.
    const float scale = float(ink.width) / float(target);
    EXPECT_LE(ink.right - ink.left + 1, int(FatalErrorScreen::WRAP_WIDTH * scale) + 2);
    EXPECT_NEAR(ink.left, ink.width - 1 - ink.right, 14 * scale) << "centred across";
    // The blank margin above the text must be within 20 pixels of the blank margin below it.
    EXPECT_NEAR(ink.top, ink.height - 1 - ink.bottom, 20) << "centred down";
    const char* text = FatalErrorScreen::GetMessage(FatalErrorScreen::ERROR_NAND_UNKNOWN, 0);
    // The ink must be at least as tall as the measured text height less two leadings; this fails
    // if a line of the message is missing.
    EXPECT_GE(ink.bottom - ink.top + 1, screen->GetTextHeight(text) - 2 * screen->GetFont()->leading)
        << "every line is drawn";
}

TEST_F(FatalErrorDrawingTest, TheLanguageChoosesTheText) {
    const Ink english = Show(FatalErrorScreen::ERROR_DVD_NO_DISC, CommonSettings::LANGUAGE_ENGLISH);
    const Ink german = Show(FatalErrorScreen::ERROR_DVD_NO_DISC, CommonSettings::LANGUAGE_GERMAN);
    ASSERT_GT(english.count, 0);
    // The error type is the same in both calls and only the language differs, so a wider ink box
    // for German shows that the language setting reached the drawing.
    EXPECT_GT(german.right - german.left, english.right - english.left) << "the German sentence is longer";
}

}  // namespace
