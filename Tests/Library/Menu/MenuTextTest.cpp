/*
 * Tests MenuText drawn on the headless device by the widget fixture. They cover which string it
 * shows (a literal with menu variables, a database id, or a frame of a text cycle) and how file
 * keys read into its fields. They also check where and in what colour it lands, its shadow,
 * outline and caret, and that it leaves the shared text display as it found it. Each test reads
 * pixels back against the blue background or counts the draws.
 */
#include "Library/Menu/MenuText.h"

#include "Library/Menu/Menu.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <string>

namespace {

using menutest::ReadKeys;
using menutest::WidgetDrawTest;

// Texts in the white-box font: "AA" is a white block of 20 x 20 pixels. The item covers
// (100, 100) to (300, 200), so a centred text covers (190, 140) to (210, 160).
class MenuTextTest : public WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        // When the base fixture skips, no texts or font are set up.
        if (IsSkipped()) {
            return;
        }
        // Adds ids 12, 13 and 14 with the texts "AA", "BBBB" and "CC", one "id;text" entry per
        // line.
        AddTexts("12;AA\n13;BBBB\n14;CC\n");
        text.fontName = "plain";
    }

    // From (100, 100), 200 wide and 100 high, so its centre is (200, 150).
    static constexpr FRect AREA = FRect(100.0f, 100.0f, 200.0f, 100.0f);
    static constexpr Rgb WHITE_TEXT = {255, 255, 255};
    static constexpr Rgb BLACK = {0, 0, 0};

    MenuText text;
};

TEST_F(MenuTextTest, TheShownTextIsTheLiteralWithVariablesElseTheDatabaseText) {
    Menu menu;
    menu.SetVariable("%Name%", "Anna");
    struct Case {
        const char* literal;
        int id;
        int animation;
        int frame;
        const char* shown;
    };
    // Read case by case: with an empty literal the id's text is shown; id -1 with no literal shows
    // nothing; a literal beats the id and has %Name% replaced. In a slideshow, frame 1 picks the
    // second frame's id 13, giving "BBBB", yet a literal still beats the frame.
    const Case cases[] = {
        {"", 12, MenuText::TA_NONE, 0, "AA"},
        {"", -1, MenuText::TA_NONE, 0, ""},
        {"hi %Name%", 12, MenuText::TA_NONE, 0, "hi Anna"},
        {"", 12, MenuText::TA_SLIDESHOW, 1, "BBBB"},
        {"", 12, MenuText::TA_SLIDESHOW, 0, "AA"},
        {"lit", 12, MenuText::TA_SLIDESHOW, 1, "lit"},
    };
    for (const Case& c : cases) {
        MenuText shown;
        shown.SetMenu(&menu);
        shown.text = c.literal;
        shown.textId = c.id;
        shown.frames = {12u, 13u};
        shown.animation = c.animation;
        shown.SetFrame(c.frame);
        EXPECT_STREQ(shown.GetDisplayText().c_str(), c.shown) << c.literal << " " << c.id;
    }
}

TEST_F(MenuTextTest, ATextCycleAdvancesEachFrameTimeAndWraps) {
    // Each Advance of 1 equals one frame time. Starting on frame 0 ("AA"), the shown texts run
    // BBBB, CC and then wrap back to AA.
    ReadKeys(text, {{"TextFrameCount", "3"}, {"TextID1", "12"}, {"TextID2", "13"}, {"TextID3", "14"},
                    {"TextAnimation", "1"}, {"TextAnimationTime", "1"}});
    ASSERT_EQ(text.frames.size(), 3u);
    const char* expected[] = {"BBBB", "CC", "AA"};
    for (const char* shown : expected) {
        Advance(text, 1.0f);
        EXPECT_STREQ(text.GetDisplayText().c_str(), shown);
    }
    // A cycle of more texts than any screen shows is refused.
    for (const char* count : {"1000", "100000000", "-1"}) {
        ReadKeys(text, {{"TextFrameCount", count}});
        EXPECT_EQ(text.frames.size(), 3u) << count;
    }
    // A count of 0 empties the cycle. Advancing then stays on frame 0, and nothing is shown.
    ReadKeys(text, {{"TextFrameCount", "0"}});
    Advance(text, 1.0f);
    EXPECT_EQ(text.currentFrame, 0);
    EXPECT_STREQ(text.GetDisplayText().c_str(), "");
}

TEST_F(MenuTextTest, TheMenuFontBecomesTheSmallOneBelowItsScaleAndBothAreDrawnLarger) {
    struct Case {
        const char* font;
        const char* scale;
        const char* becomes;
        float scaleAfter;
    };
    // Both menu-font results end at 1.6 on each axis, whatever scale was read, while plain keeps
    // its 0.8. Only 0.8,0.8 switches to menu_small; x 0.95 with y 0.5 stays on menu.
    const Case cases[] = {
        {"menu", "0.8,0.8", "menu_small", 1.6f},
        {"menu", "1,1", "menu", 1.6f},
        {"menu", "0.95,0.5", "menu", 1.6f},
        {"plain", "0.8,0.8", "plain", 0.8f},
    };
    for (const Case& c : cases) {
        MenuText read;
        ReadKeys(read, {{"Font", c.font}, {"FontScale", c.scale}});
        EXPECT_STREQ(read.fontName.c_str(), c.becomes) << c.font << " " << c.scale;
        EXPECT_FLOAT_EQ(read.fontScale.x, c.scaleAfter) << c.font << " " << c.scale;
        EXPECT_FLOAT_EQ(read.fontScale.y, c.scaleAfter) << c.font << " " << c.scale;
    }
}

TEST_F(MenuTextTest, AnIdTextIsDrawnCentredAndTheFileValignCountsFromCentre) {
    struct Case {
        const char* valign;
        int member;
        int topRow;  // a row inside the text; the row 12 above it is clear
    };
    // File values 0, 1 and 2 become members 2, 3 and 4. Centred, the text spans rows 140 to 160;
    // at the top, 100 to 120; at the bottom, 180 to 200. For the top case the row 12 above falls
    // outside the item, so it is not checked.
    const Case cases[] = {{"0", 2, 142}, {"1", 3, 102}, {"2", 4, 182}};
    for (const Case& c : cases) {
        ReadKeys(text, {{"TextID", "12"}, {"TextVAlign", c.valign}, {"Font", "plain"}});
        EXPECT_EQ(text.textVAlign, c.member);
        ClearEfb({0, 0, 255, 255});
        Draw(text, AREA);
        ExpectPixel(200, c.topRow, WHITE_TEXT);
        // "AA" centred spans x 190 to 210, so 191 is inside and 188 and 212 are outside.
        ExpectPixel(191, c.topRow, WHITE_TEXT);
        ExpectPixel(188, c.topRow, BLUE_BACKGROUND);
        ExpectPixel(212, c.topRow, BLUE_BACKGROUND);
        if (c.topRow - 12 > 100) {
            ExpectPixel(200, c.topRow - 12, BLUE_BACKGROUND);
        }
    }
}

TEST_F(MenuTextTest, TheTextOffsetMovesTheCentre) {
    ReadKeys(text, {{"TextID", "12"}, {"TextOffset", "50,-20"}, {"Font", "plain"}});
    Draw(text, AREA);
    // The centre moves from (200, 150) to (250, 130).
    ExpectPixel(250, 130, WHITE_TEXT);
    ExpectPixel(200, 150, BLUE_BACKGROUND);
}

TEST_F(MenuTextTest, ShadowsAndOutlinesAreTheTextDrawnAgainOffsetInTheShadowColour) {
    text.textId = 12;
    text.shadowDist = 4.0f;
    struct Case {
        int type;
        size_t draws;
        bool belowRight;
        bool aboveLeft;
    };
    // A shadow is one extra draw offset by 4 down and right, covering 194 to 214 and 144 to 164,
    // so (212, 162) turns black. An outline is four extra draws, one of which also covers (187,
    // 137) above and to the left.
    const Case cases[] = {{MenuText::ST_NONE, 1, false, false},
                          {MenuText::ST_SHADOW, 2, true, false},
                          {MenuText::ST_OUTLINE, 5, true, true}};
    for (const Case& c : cases) {
        text.shadowType = c.type;
        ClearEfb({0, 0, 255, 255});
        EXPECT_EQ(CountDraws(text, AREA), c.draws) << c.type;
        ClearEfb({0, 0, 255, 255});
        Draw(text, AREA);
        ExpectPixel(200, 150, WHITE_TEXT);
        ExpectPixel(212, 162, c.belowRight ? BLACK : BLUE_BACKGROUND);
        ExpectPixel(187, 137, c.aboveLeft ? BLACK : BLUE_BACKGROUND);
    }
}

TEST_F(MenuTextTest, AFadingTextTakesItsShadowWithItFaster) {
    text.textId = 12;
    text.shadowType = MenuText::ST_SHADOW;
    text.shadowDist = 4.0f;
    text.SetOpacity(0.5f);
    Draw(text, AREA);
    // Shadow alpha 0.5 to the fourth: a sixteenth of black over the blue.
    ExpectPixel(212, 162, {0, 0, 239}, 3);
    // This pixel is inside both the text and its shadow. White at half alpha over the shadowed
    // blue of 239 gives 127, 127, 247.
    ExpectPixel(195, 150, {127, 127, 247}, 3);
}

TEST_F(MenuTextTest, DisabledAndSelectedTextsTakeTheirOwnColours) {
    text.textId = 12;
    // A selected text draws in its highlight colour. Disabled wins over selected and draws grey.
    text.highLightColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    Draw(text, AREA);
    ExpectPixel(200, 150, WHITE_TEXT);
    text.SetBoolState(MenuItem::STATE_SELECTED, true, false);
    Draw(text, AREA);
    ExpectPixel(200, 150, {0, 255, 0});
    text.SetBoolState(MenuItem::STATE_ENABLED, false, false);
    Draw(text, AREA);
    ExpectPixel(200, 150, {150, 150, 150});
}

TEST_F(MenuTextTest, AnIdWithoutTextDrawsNothing) {
    // Both a missing id and an id absent from the database give no draw calls.
    for (int id : {-1, 99}) {
        text.textId = id;
        EXPECT_EQ(CountDraws(text, AREA), 0u) << id;
    }
}

TEST_F(MenuTextTest, TheCaretBlinksAfterTheTextAndAloneWithoutOne) {
    text.showCaret = true;
    text.caretInterval = 0.4f;
    // The first update turns it on, each interval after it flips.
    Advance(text, 0.1f);
    EXPECT_TRUE(text.caretIsVisible);
    // 0.3 since the caret turned on is still under the 0.4 interval. The next 0.2 takes it to 0.5,
    // past the interval.
    Advance(text, 0.3f);
    EXPECT_TRUE(text.caretIsVisible);
    Advance(text, 0.2f);
    EXPECT_FALSE(text.caretIsVisible);
    text.caretIsVisible = true;
    struct Case {
        int id;
        int caretX;  // inside the caret
        int gapX;    // clear, between the text and the caret
    };
    // With no text, the caret starts 4 after the centre: 204 to 207, leaving a gap at 202. After
    // "AA" it starts 4 after its end at 210: 214 to 217, with a gap at 212. Pixel 208 is clear
    // unless the text is drawn.
    for (const Case& c : {Case{-1, 205, 202}, Case{12, 215, 212}}) {
        text.textId = c.id;
        ClearEfb({0, 0, 255, 255});
        Draw(text, AREA);
        ExpectPixel(c.caretX, 150, BLACK);
        ExpectPixel(c.caretX, 147, BLACK);
        ExpectPixel(c.caretX + 4, 150, BLUE_BACKGROUND);
        ExpectPixel(c.gapX, 150, BLUE_BACKGROUND);
        ExpectPixel(208, 150, c.id == -1 ? BLUE_BACKGROUND : WHITE_TEXT);
    }
    // A hidden caret draws nothing, even when there is no text.
    text.caretIsVisible = false;
    text.textId = -1;
    ClearEfb({0, 0, 255, 255});
    Draw(text, AREA);
    ExpectPixel(205, 150, BLUE_BACKGROUND);
}

TEST_F(MenuTextTest, AnItemOfNoWidthStillDrawsItsTextAtItsCentre) {
    text.textId = 12;
    // A zero width at x 200 still centres the text on 200.
    Draw(text, FRect(200.0f, 100.0f, 0.0f, 100.0f));
    ExpectPixel(200, 150, WHITE_TEXT);
}

TEST_F(MenuTextTest, TextsAndTheirCaretsAreCorrectedForThePixelAspectOnce) {
    // Pixels three quarters as wide about the screen's middle at x 320: the item's centre at
    // 200 lands at 230 and "AA" is 15 wide.
    Align2d::correctionRatio = Vector2(0.75f, 1.0f);
    Align2d::halfFramebuffer = Vector2(320.0f, 240.0f);
    TextDisplay::Instance()->ratioCorrection = true;
    text.textId = 12;
    text.showCaret = true;
    text.caretIsVisible = true;
    Draw(text, AREA);
    // "AA" from 190 to 210 maps to 222.5 to 237.5, so 224 and 236 are inside and 221 and 238 are
    // outside.
    ExpectPixel(224, 150, WHITE_TEXT);
    ExpectPixel(236, 150, WHITE_TEXT);
    ExpectPixel(221, 150, BLUE_BACKGROUND);
    ExpectPixel(238, 150, BLUE_BACKGROUND);
    // The caret 4 after the text's end at 210, 3 wide: 214 to 217, so 240.5 to 242.75.
    ExpectPixel(240, 150, BLACK);
    ExpectPixel(241, 150, BLACK);
    ExpectPixel(243, 150, BLUE_BACKGROUND);
}

TEST_F(MenuTextTest, TheDisplayIsLeftAsTheTextFoundIt) {
    TextDisplay* const display = TextDisplay::Instance();
    text.textId = 12;
    // Rotation, clipping and an alignment are set so the draw must change the display and then
    // undo those changes.
    text.rect.angle = 0.5f;
    text.enableClipping = true;
    text.textHAlign = 1;
    Draw(text, AREA);
    EXPECT_EQ(display->rotation, 0.0f);
    EXPECT_EQ(display->horizontalAlignment, TextDisplay::LEFT);
    EXPECT_EQ(display->verticalBlockAlignment, TextDisplay::TOP);
    EXPECT_FALSE(display->clipping);
    EXPECT_EQ(display->minLineHeight, 0.0f);
    EXPECT_TRUE(display->fontStyleStack.empty());
}

}  // namespace
