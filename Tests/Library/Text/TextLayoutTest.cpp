#include "Library/Text/TextDisplay.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Text/Font.h"
#include "Tests/Library/Text/TextTestDisplay.h"
#include "Tests/Library/Text/TextTestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Letters 10 wide and 20 high, a space of 5; a second font of 6 x 12.
class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        TextTestFonts::Make(font, 10, 20);
        TextTestFonts::Make(small, 6, 12);
        TextTestDisplay::Fresh(*display);
        display->AddFont("default", &font);
        display->AddFont("small", &small);
        display->Reset();
    }
    void TearDown() override { TextTestDisplay::Fresh(*display); }

    // The words laid out, in order.
    std::vector<TextToken> Words(const char* text, const FRect& rect) {
        display->Layout(text, rect);
        std::vector<TextToken> words;
        for (const TextToken& token : display->GetTokens()) {
            if (token.type == TEXTTOKEN_TEXT) {
                words.push_back(token);
            }
        }
        return words;
    }

    static int Warnings() { return Debug::Instance()->GetWarningCount(); }

    const TextTestDisplay::SavedScreen screen;
    Font font;
    Font small;
    TextDisplay* display = TextDisplay::Instance();
};

TEST_F(TextLayoutTest, LinesBreakBeforeTheWordThatDoesNotFit) {
    struct Case {
        const char* text;
        float width;
        std::vector<int> lines;
        std::vector<float> xs;
    } cases[] = {
        // 60 + 5 + 60 in 100: the second word goes to the left edge of line 1.
        {"AAAAAA AAAAAA", 100, {0, 1}, {0, 0}},
        // 60 + 5 + 50 in 115 fits exactly.
        {"AAAAAA AAAAA", 115, {0, 0}, {0, 65}},
        // The space itself does not fit: it starts line 1 and takes no room there.
        {"AAAAAAAAA AA", 92, {0, 1}, {0, 0}},
        // A word wider than the box stays where it is on the first line...
        {"AAAAAAAAAAAAA", 100, {0}, {0}},
        // ...and on a line of its own after another word, never after an empty line.
        {"A AAAAAAAAAAAA", 100, {0, 1}, {0, 0}},
        {"A<br>AAAAAAAAAAAA", 100, {0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<TextToken> words = Words(c.text, FRect(0, 0, c.width, 200));
        ASSERT_EQ(c.lines.size(), words.size()) << c.text;
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(c.lines[i], words[i].line) << c.text << " word " << i;
            EXPECT_FLOAT_EQ(c.xs[i], words[i].screenArea.x) << c.text << " word " << i;
            EXPECT_FLOAT_EQ(20.0f * float(c.lines[i]), words[i].screenArea.y) << c.text << " word " << i;
        }
    }
}

TEST_F(TextLayoutTest, LeadingBreaksMoveTheTextDownFromTheSecondOn) {
    EXPECT_FLOAT_EQ(10, Words("<br>A", FRect(0, 10, 100, 100))[0].screenArea.y);
    EXPECT_FLOAT_EQ(30, Words("<br><br>A", FRect(0, 10, 100, 100))[0].screenArea.y);
}

TEST_F(TextLayoutTest, LinesAlignInTheRectangle) {
    const FRect rect(100, 50, 200, 100);
    display->horizontalAlignment = TextDisplay::CENTER;
    EXPECT_FLOAT_EQ(100 + 90, Words("AA", rect)[0].screenArea.x);
    display->horizontalAlignment = TextDisplay::LEFT;
    // Before the first word: this line; after it: from the next line on.
    EXPECT_FLOAT_EQ(100 + 180, Words("<halign right>AA", rect)[0].screenArea.x);
    std::vector<TextToken> words = Words("AA<halign right><br>AA", rect);
    EXPECT_FLOAT_EQ(100, words[0].screenArea.x);
    EXPECT_FLOAT_EQ(100 + 180, words[1].screenArea.x);
    words = Words("AA <center>AA</center><br>AA", rect);
    EXPECT_EQ(1, words[1].line);
    EXPECT_FLOAT_EQ(100 + 90, words[1].screenArea.x);
    EXPECT_FLOAT_EQ(100, words[2].screenArea.x);
    // A closing tag with nothing to close is ignored.
    display->horizontalAlignment = TextDisplay::CENTER;
    EXPECT_FLOAT_EQ(100 + 90, Words("</halign></center>AA", rect)[0].screenArea.x);
}

TEST_F(TextLayoutTest, BlocksAndTokensAlignVertically) {
    const FRect rect(0, 10, 200, 100);
    display->verticalBlockAlignment = TextDisplay::CENTER;
    EXPECT_FLOAT_EQ(10 + 40, Words("AA", rect)[0].screenArea.y);
    display->verticalBlockAlignment = TextDisplay::BOTTOM;
    EXPECT_FLOAT_EQ(10 + 80, Words("AA", rect)[0].screenArea.y);
    display->verticalBlockAlignment = TextDisplay::TOP;
    // A small word in a line of big ones, at the line's bottom.
    std::vector<TextToken> words = Words("AA <valign bottom><font small>a</font>", rect);
    EXPECT_FLOAT_EQ(10 + 8, words[1].screenArea.y);
    words = Words("<vBlockAlign bottom>AA", rect);
    EXPECT_FLOAT_EQ(10 + 80, words[0].screenArea.y);
}

TEST_F(TextLayoutTest, AreaSpansTheWordsOnly) {
    display->SetDisplayRect(FRect(5, 6, 100, 100));
    const FRect area = display->GetTextArea("AA AAAAAAAAA");
    EXPECT_FLOAT_EQ(5, area.x);
    EXPECT_FLOAT_EQ(6, area.y);
    EXPECT_FLOAT_EQ(90, area.width);
    EXPECT_FLOAT_EQ(40, area.height);
    const FRect spaces = display->GetTextArea("   ");
    EXPECT_FLOAT_EQ(0, spaces.x + spaces.y + spaces.width + spaces.height);
}

TEST_F(TextLayoutTest, HeightIsNeverBelowTheSmallestLineHeight) {
    EXPECT_FLOAT_EQ(20, display->GetTextHeight("x"));
    display->minLineHeight = 33;
    EXPECT_FLOAT_EQ(33, display->GetTextHeight("x"));
}

TEST_F(TextLayoutTest, WidthSumsGlyphsSpacingAndKerning) {
    font.kerningInfo[{'A', 'B'}] = -3;
    display->fontStyle.spacing = 2;
    EXPECT_FLOAT_EQ(12 + 12 + 12 - 3, display->GetTextWidth("ABC"));
    display->globalScaleX = 2;
    EXPECT_FLOAT_EQ(2 * (36 - 3), display->GetTextWidth("ABC"));
}

TEST_F(TextLayoutTest, StyleTagsHoldUntilClosedAndNeverLeak) {
    const Color before = display->fontStyle.textColor[0];
    const size_t depth = display->fontStyleStack.size();
    std::vector<TextToken> words = Words("<color 255 0 0>red</color> grey <i>slanted", FRect(0, 0, 800, 100));
    ASSERT_EQ(3u, words.size());
    EXPECT_FLOAT_EQ(1.0f, words[0].fontStyle.textColor[0].red);
    EXPECT_FLOAT_EQ(0.0f, words[0].fontStyle.textColor[1].green);
    EXPECT_FLOAT_EQ(before.red, words[1].fontStyle.textColor[0].red);
    EXPECT_TRUE(words[2].fontStyle.isItalic);
    EXPECT_FALSE(display->fontStyle.isItalic);
    EXPECT_EQ(depth, display->fontStyleStack.size());
    // Closing tags past those opened fall back to the style at the start.
    words = Words("</color></scale><scale 2>big</scale></scale>x", FRect(0, 0, 800, 100));
    EXPECT_FLOAT_EQ(2, words[0].fontStyle.scaleX);
    EXPECT_FLOAT_EQ(1, words[1].fontStyle.scaleX);
    EXPECT_FLOAT_EQ(before.red, words[1].fontStyle.textColor[0].red);
    EXPECT_EQ(depth, display->fontStyleStack.size());
}

TEST_F(TextLayoutTest, TagsTakeTheirNumbers) {
    Align2d::referenceToCurrentScaleUniform = Vector2(2, 0.5f);
    std::vector<TextToken> words =
        Words("<scale 2 3>a</scale><rscale 2>b</rscale><gradient 255 0 0 0 255 0>c</gradient>"
              "<gradient 255 0 0 128 0 0 255>d</gradient><color 0 0 255 64>e</color><spacing 4>f</spacing>"
              "<offset 3 4>g</offset>h",
              FRect(0, 0, 800, 100));
    ASSERT_EQ(8u, words.size());
    EXPECT_FLOAT_EQ(2, words[0].fontStyle.scaleX);
    EXPECT_FLOAT_EQ(3, words[0].fontStyle.scaleY);
    EXPECT_FLOAT_EQ(2, words[1].fontStyle.scaleY);
    EXPECT_TRUE(words[2].fontStyle.hasGradient);
    EXPECT_FLOAT_EQ(1, words[2].fontStyle.textColor[0].red);
    EXPECT_FLOAT_EQ(1, words[2].fontStyle.textColor[1].green);
    EXPECT_FLOAT_EQ(1, words[2].fontStyle.textColor[1].alpha);
    // Seven numbers: the fourth is the first colour's alpha.
    EXPECT_NEAR(128.0f / 255, words[3].fontStyle.textColor[0].alpha, 1e-6);
    EXPECT_FLOAT_EQ(1, words[3].fontStyle.textColor[1].blue);
    EXPECT_NEAR(64.0f / 255, words[4].fontStyle.textColor[0].alpha, 1e-6);
    EXPECT_FALSE(words[4].fontStyle.hasGradient);
    EXPECT_EQ(4, words[5].fontStyle.spacing);
    EXPECT_EQ(0, words[7].fontStyle.spacing);
    EXPECT_FLOAT_EQ(0, words[7].offsetX);
    EXPECT_FLOAT_EQ(0, words[5].offsetX);
    // The offset in layout units, on this screen.
    EXPECT_FLOAT_EQ(6, words[6].offsetX);
    EXPECT_FLOAT_EQ(2, words[6].offsetY);
}

// Tags missing their numbers or word change nothing, and their closing tags stay balanced.
TEST_F(TextLayoutTest, TagsMissingTheirNumbersChangeNothing) {
    const FontStyle before = display->fontStyle;
    for (const char* text : {"<scale>a</scale>b", "<rscale>a</rscale>b", "<color 255>a</color>b",
                             "<gradient 1 2 3 4 5>a</gradient>b", "<offset 5>a</offset>b", "<spacing>a</spacing>b",
                             "<spacing 1 2>a</spacing>b", "<font>a</font>b", "<color x y z>a</color>b",
                             // A word of a line feed is no number, whatever follows it.
                             "<scale \n 2>a</scale>b"}) {
        const std::vector<TextToken> words = Words(text, FRect(0, 0, 800, 100));
        ASSERT_EQ(2u, words.size()) << text;
        for (const TextToken& word : words) {
            EXPECT_FLOAT_EQ(before.scaleX, word.fontStyle.scaleX) << text;
            EXPECT_FLOAT_EQ(before.textColor[0].red, word.fontStyle.textColor[0].red) << text;
            EXPECT_EQ(before.hasGradient, word.fontStyle.hasGradient) << text;
            EXPECT_EQ(before.spacing, word.fontStyle.spacing) << text;
            EXPECT_EQ(before.font, word.fontStyle.font) << text;
            EXPECT_FLOAT_EQ(0, word.offsetX) << text;
        }
    }
    // Alignment tags without their word keep the alignment.
    EXPECT_FLOAT_EQ(0, Words("<halign>AA", FRect(0, 0, 200, 100))[0].screenArea.x);
    EXPECT_FLOAT_EQ(0, Words("<valign>AA <font small>a", FRect(0, 0, 200, 100))[1].screenArea.y);
}

TEST_F(TextLayoutTest, AnUnregisteredFontKeepsTheCurrentOneAndIsReportedOnce) {
    const int warnings = Warnings();
    std::vector<TextToken> words = Words("<font small>a<font nowhere>b</font></font>", FRect(0, 0, 800, 100));
    EXPECT_EQ(&small, words[1].fontStyle.font);
    Words("<font nowhere>c", FRect(0, 0, 800, 100));
    EXPECT_EQ(warnings + 1, Warnings());
}

TEST_F(TextLayoutTest, EntitiesAndEscapes) {
    std::vector<TextToken> words = Words("a&lt;b x&gt; &x1234567 a&b", FRect(0, 0, 800, 100));
    ASSERT_EQ(5u, words.size());
    EXPECT_STREQ("a<b", display->GetText(words[0]));
    EXPECT_STREQ("x>", display->GetText(words[1]));
    EXPECT_STREQ("&x12345", display->GetText(words[2]));
    EXPECT_STREQ("67", display->GetText(words[3]));
    EXPECT_STREQ("a&b", display->GetText(words[4]));
    // An entity at the very end takes only what is there.
    words = Words("&x1", FRect(0, 0, 800, 100));
    ASSERT_EQ(1u, words.size());
    EXPECT_STREQ("&x1", display->GetText(words[0]));
}

TEST_F(TextLayoutTest, OverLongPiecesAreCutWithAWarning) {
    const std::string word(TextDisplay::MAX_TOKEN_LENGTH + 10, 'A');
    const int warnings = Warnings();
    std::vector<TextToken> words = Words((word + " B").c_str(), FRect(0, 0, 800, 100));
    EXPECT_EQ(warnings + 1, Warnings());
    ASSERT_EQ(2u, words.size());
    EXPECT_EQ(size_t(TextDisplay::MAX_TOKEN_LENGTH), std::string(display->GetText(words[0])).size());
    // An unclosed tag's text becomes a word.
    words = Words("a<color", FRect(0, 0, 800, 100));
    ASSERT_EQ(2u, words.size());
    EXPECT_STREQ("color", display->GetText(words[1]));
}

// The font's own spacing counts in every measure, scaled with the text: spacingX after each
// character, spacingY below each line.
TEST_F(TextLayoutTest, MeasuresCountTheFontsSpacing) {
    font.spacingX = 2;
    font.spacingY = 3;
    EXPECT_FLOAT_EQ(2 * (10 + 2), display->GetTextWidth("AB"));
    EXPECT_FLOAT_EQ(20 + 3, display->GetTextHeight("AB"));
    display->fontStyle.scaleX = 2;
    display->fontStyle.scaleY = 3;
    EXPECT_FLOAT_EQ(2 * 2 * (10 + 2), display->GetTextWidth("AB"));
    EXPECT_FLOAT_EQ(3 * (20 + 3), display->GetTextHeight("AB"));
    // A layout line is as high, and breaks by the same widths.
    display->fontStyle.scaleX = 1;
    display->fontStyle.scaleY = 1;
    const std::vector<TextToken> words = Words("AAAA AAAA", FRect(0, 0, 100, 100));
    ASSERT_EQ(2u, words.size());
    EXPECT_FLOAT_EQ(4 * 12, words[0].screenArea.width);
    EXPECT_EQ(1, words[1].line);
    EXPECT_FLOAT_EQ(23, words[1].screenArea.y);
}

// The game's two body fonts are made at 0.625 of the size they are drawn at; every other font
// at its drawn size.
TEST_F(TextLayoutTest, TheBodyFontsScaleUpFromTheirMadeSize) {
    Font body;
    Font bodySmall;
    TextTestFonts::Make(body, 10, 20);
    TextTestFonts::Make(bodySmall, 6, 12);
    display->AddFont("normal", &body);
    display->AddFont("normal_small", &bodySmall);
    const struct {
        Font* font;
        float scaleX, scaleY;
        float drawnX, drawnY;
    } cases[] = {
        {&body, 1, 1, 1.6f, 1.6f},
        {&bodySmall, 1, 1, 1.6f, 1.6f},
        {&body, 2, 0.5f, 3.2f, 0.8f},
        {&font, 1, 1, 1, 1},
        {&small, 2, 0.5f, 2, 0.5f},
        {nullptr, 2, 1, 2, 1},
    };
    for (const auto& c : cases) {
        FontStyle style;
        style.font = c.font;
        style.scaleX = c.scaleX;
        style.scaleY = c.scaleY;
        float x = 0;
        float y = 0;
        style.GetScale(x, y);
        EXPECT_FLOAT_EQ(c.drawnX, x) << c.scaleX;
        EXPECT_FLOAT_EQ(c.drawnY, y) << c.scaleY;
    }
    // Measures go through the drawn size.
    display->SetFont("normal");
    EXPECT_FLOAT_EQ(2 * 10 * 1.6f, display->GetTextWidth("AB"));
    EXPECT_FLOAT_EQ(20 * 1.6f, display->GetTextHeight("AB"));
}

// The widescreen twin stands in only while the console is set to 16:9, and only for a font
// that has one.
TEST_F(TextLayoutTest, TheWidescreenTwinStandsInAtSixteenByNine) {
    Font twin;
    TextTestFonts::Make(twin, 8, 20);
    const struct {
        u8 aspect;
        Font* twin;
        Font* drawn;
    } cases[] = {
        {SC_ASPECT_RATIO_4x3, &twin, &font},
        {SC_ASPECT_RATIO_16x9, &twin, &twin},
        {SC_ASPECT_RATIO_4x3, nullptr, &font},
        {SC_ASPECT_RATIO_16x9, nullptr, &font},
    };
    for (const auto& c : cases) {
        SCHostSettings settings = SCGetHostSettings();
        settings.aspectRatio = c.aspect;
        SCSetHostSettings(settings);
        font.widescreenFont = c.twin;
        FontStyle style;
        style.font = &font;
        EXPECT_EQ(c.drawn, style.GetRenderFont()) << int(c.aspect) << " " << (c.twin != nullptr);
    }
    // A measure adds the twin's kerning to the font's own.
    font.widescreenFont = &twin;
    font.kerningInfo[{'A', 'B'}] = -1;
    twin.kerningInfo[{'A', 'B'}] = -2;
    EXPECT_FLOAT_EQ(20 - 3, display->GetTextWidth("AB"));
    font.widescreenFont = nullptr;
}

// Menus lay out their texts every frame: once the display's lists have grown to a text, laying
// it out, finding its area and measuring it allocate nothing.
TEST_F(TextLayoutTest, ASteadyLayoutAllocatesNothing) {
    const char* text =
        "<color 255 0 0>A</color> <scale 2 2>words</scale> <halign right>and <center>tags</center><br>"
        "<valign center><vBlockAlign bottom><gradient 1 2 3 4 5 6 7 8>aWordLongerThanAShortString</gradient> "
        "&lt;escaped&gt; &xABCDE <font small>small <spacing 2><offset 1 2>off</offset></spacing></font> "
        "<font nowhere>kept</font> <i>last</i></valign></halign>";
    const FRect rect(0, 0, 200, 300);
    display->Layout(text, rect);
    display->GetTextArea(text);
    const u64 before = GetHeapAllocationCount();
    for (int frame = 0; frame < 3; ++frame) {
        display->Layout(text, rect);
        display->GetTextArea(text);
        display->GetTextWidth("aWordLongerThanAShortString");
    }
    EXPECT_EQ(0u, GetHeapAllocationCount() - before);
    EXPECT_EQ(11u, Words(text, rect).size());
}

}  // namespace
