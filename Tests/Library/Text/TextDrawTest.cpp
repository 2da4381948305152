#include "Library/Text/TextDisplay.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Text/Font.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"
#include "Tests/Library/Text/TextTestDisplay.h"
#include "Tests/Library/Text/TextTestFonts.h"
#include "Tools/Text/FntWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Fonts on a white page loaded from a disc, drawn on the headless device. Ratio correction
// is off so that positions are the layout's own pixels.
class TextDrawTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        if (IsSkipped()) {
            return;
        }
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        Render2d::Instance()->Init();
        TextTestDisplay::Fresh(*display);
        display->Reset();
        display->ratioCorrection = false;
        GXRecorder::Clear();
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        TextTestDisplay::Fresh(*display);
        fonts.clear();
        if (!IsSkipped()) {
            Render2d::Instance()->Exit();
            GraphicsManager::Instance()->Sync();
        }
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    // Registers a font made from the description, its page white.
    Font* AddFont(const char* name, const FntWriter::Font& description) {
        const std::string folder = "common/misc/fonts/";
        Put(folder + name + ".fnt", FntWriter::Write(description));
        Put(folder + name + ".tga", Tga(Solid(256, 64, 0xFFFFFFFF), 256, 64));
        fonts.push_back(std::make_unique<Font>());
        Font* font = fonts.back().get();
        EXPECT_TRUE(font->Create((std::string("<CP>\\misc\\fonts\\<TP>\\") + name + ".tga").c_str(), ""));
        display->AddFont(name, font);
        return font;
    }

    void Record(const char* text, float x = 0, float y = 0) {
        GXRecorder::SetOn(true);
        display->DrawSimple(x, y, text, Vector2());
        GXRecorder::SetOn(false);
    }

    // The calls of a tagged text laid out and drawn, alone.
    void RecordDraw(const char* text, const FRect& rect) {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        display->Draw(text, rect);
        GXRecorder::SetOn(false);
    }

    // The first two arguments of every recorded call of one kind.
    static std::vector<Vector2> Pairs(GXCall call) {
        std::vector<Vector2> pairs;
        for (size_t record : RecordedCalls::Of(call)) {
            const auto args = GXRecorder::ArgsAt(record);
            pairs.emplace_back(args[0].Float(), args[1].Float());
        }
        return pairs;
    }
    static std::vector<Vector2> Positions() { return Pairs(GXCall::Position3f32); }
    static std::vector<Vector2> TexCoords() { return Pairs(GXCall::TexCoord2f32); }

    static std::vector<int> Reds() {
        std::vector<int> reds;
        for (size_t record : RecordedCalls::Of(GXCall::Color4u8)) {
            reds.push_back(int(GXRecorder::ArgsAt(record)[0].Int()));
        }
        return reds;
    }

    const TextTestDisplay::SavedScreen screen;
    TextDisplay* display = TextDisplay::Instance();
    std::vector<std::unique_ptr<Font>> fonts;
};

TEST_F(TextDrawTest, SixVerticesPerVisibleCharacterNoneForSpaces) {
    AddFont("default", TextTestFonts::Description("ABC", 10, 20));
    Record("   ");
    EXPECT_TRUE(Positions().empty());
    GXRecorder::Clear();
    // A character without a glyph still takes its place, as a quad of no size.
    Record("A B\x01");
    EXPECT_EQ(18u, Positions().size());
}

// Advances of 10.4 move the pen by whole pixels with the rest carried; kerning moves it
// without rounding.
TEST_F(TextDrawTest, GlyphsSitOnWholePixels) {
    FntWriter::Font d = TextTestFonts::Description("ABC", 10.4f, 20);
    AddFont("default", d);
    Record("AAA", 5, 7);
    std::vector<Vector2> p = Positions();
    ASSERT_EQ(18u, p.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(5 + 10 * i, p[size_t(i) * 6].x) << i;
        EXPECT_FLOAT_EQ(7, p[size_t(i) * 6].y) << i;
        EXPECT_FLOAT_EQ(27, p[size_t(i) * 6 + 5].y) << i;
    }
    fonts.back()->kerningInfo[{'A', 'B'}] = 3;
    GXRecorder::Clear();
    Record("AB");
    p = Positions();
    EXPECT_FLOAT_EQ(13, p[6].x);
}

// The rounding carried from glyph to glyph keeps every glyph within a pixel of where its
// advances add up to, so a word drawn is as wide as it measures and the words after it keep
// even gaps. (Carrying the rounding the wrong way lost up to a pixel at every glyph: the words
// came out narrower than laid out and some gaps looked doubled.)
TEST_F(TextDrawTest, GlyphsStayWithinAPixelOfTheirSummedAdvances) {
    const char* const names[] = {"default", "seven", "twelve"};
    const float advances[] = {10.4f, 7.8f, 12.5f};
    for (int f = 0; f < 3; ++f) {
        const float advance = advances[f];
        display->fontStyle.font = AddFont(names[f], TextTestFonts::Description("A", advance, 20));
        GXRecorder::Clear();
        Record("AAAAAAAAAA", 5, 7);
        const std::vector<Vector2> p = Positions();
        ASSERT_EQ(60u, p.size()) << advance;
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(p[size_t(i) * 6].x, 5.0f + advance * float(i), 1.0f) << advance << " glyph " << i;
        }
        EXPECT_NEAR(display->GetTextWidth("AAAAAAAAAA"), 10.0f * advance, 0.01f) << advance;
    }
}

TEST_F(TextDrawTest, SpacingCentresTheGlyphInItsAdvance) {
    AddFont("default", TextTestFonts::Description("A", 9, 20));
    display->fontStyle.spacing = 3;
    Record("AA");
    const std::vector<Vector2> p = Positions();
    // Left edge at pen + (12 - 9) / 3; the spacing counts in the advance width and again as
    // extra advance, so the next glyph starts 15 further.
    EXPECT_FLOAT_EQ(1, p[0].x);
    EXPECT_FLOAT_EQ(16, p[6].x);
}

TEST_F(TextDrawTest, ItalicShearsTheTopEdgeRight) {
    AddFont("default", TextTestFonts::Description("A", 10, 30));
    display->fontStyle.isItalic = true;
    Record("A");
    const std::vector<Vector2> p = Positions();
    // TL, TR, BL: the top edge 4.5 right of the bottom one, snapped to whole pixels.
    const float shift = p[0].x - p[2].x;
    EXPECT_GE(shift, 4.0f);
    EXPECT_LE(shift, 5.0f);
    EXPECT_FLOAT_EQ(10, p[1].x - p[0].x);
}

TEST_F(TextDrawTest, GradientColoursTopAndBottomCorners) {
    AddFont("default", TextTestFonts::Description("A", 10, 20));
    display->fontStyle.textColor[0] = Color(1.0f, 1.0f, 1.0f, 1.0f);
    display->fontStyle.textColor[1] = Color(0.0f, 0.0f, 0.0f, 1.0f);
    display->fontStyle.hasGradient = true;
    Record("A");
    // TL, TR, BL, TR, BL, BR.
    EXPECT_EQ((std::vector<int>{255, 255, 0, 255, 0, 0}), Reds());
}

TEST_F(TextDrawTest, ScaleAndClippingShapeTheQuad) {
    AddFont("default", TextTestFonts::Description("A", 10, 20));
    display->fontStyle.scaleX = 2;
    display->fontStyle.scaleY = 3;
    Record("A");
    std::vector<Vector2> p = Positions();
    EXPECT_FLOAT_EQ(20, p[5].x);
    EXPECT_FLOAT_EQ(60, p[5].y);
    display->clipping = true;
    display->clipArea = FRect(0, 0, 100, 30);
    GXRecorder::Clear();
    Record("A");
    display->clipping = false;
    p = Positions();
    EXPECT_FLOAT_EQ(30, p[5].y);
}

TEST_F(TextDrawTest, TypewriterDrawsUpToItsLimit) {
    AddFont("default", TextTestFonts::Description("ABCDE", 10, 20));
    display->constrictCharactersToDisplay = true;
    display->maxDisplayedCharacters = 3;
    display->currentDisplayedCharacters = 0;
    Record("ABCDE");
    EXPECT_EQ(18u, Positions().size());
    EXPECT_EQ(5, display->currentDisplayedCharacters);
    // In a laid-out text of two four-letter words with a limit of 5: the first word whole, one
    // letter of the second.
    display->maxDisplayedCharacters = 5;
    display->currentDisplayedCharacters = 0;
    RecordDraw("ABCD ABCD ABCD", FRect(0, 0, 600, 100));
    EXPECT_EQ(30u, Positions().size());
    // Across words of two fonts, with a limit of 6: the first word, two letters of the second in
    // a batch of their own, nothing after; the counter holds the letters of the words reached.
    AddFont("small", TextTestFonts::Description("ABCDE", 6, 12));
    display->maxDisplayedCharacters = 6;
    display->currentDisplayedCharacters = 0;
    RecordDraw("ABCD <font small>ABCD</font> ABCD", FRect(0, 0, 600, 100));
    EXPECT_EQ(size_t(6 * 6), Positions().size());
    EXPECT_EQ(2u, RecordedCalls::Count(GXCall::Begin));
    EXPECT_EQ(8, display->currentDisplayedCharacters);
}

// Corners TL, TR, BL, TR, BL, BR take the glyph's rectangle on its page; a clipped quad takes
// the part of it that stays, in the proportion the quad was cut.
TEST_F(TextDrawTest, ClippingCutsTheGlyphsPageRectangleInProportion) {
    FntWriter::Font d = TextTestFonts::Description("A", 16, 32);
    d.glyphs[0].x = 64;
    AddFont("default", d);
    const struct {
        const char* name;
        bool clipping;
        FRect clipArea;
        Vector2 topLeft, bottomRight, topLeftUv, bottomRightUv;
    } cases[] = {
        {"whole", false, FRect(), {0, 0}, {16, 32}, {0.25f, 0}, {0.3125f, 0.5f}},
        {"top left cut", true, FRect(4, 8, 100, 100), {4, 8}, {16, 32}, {0.265625f, 0.125f}, {0.3125f, 0.5f}},
        {"bottom right cut", true, FRect(0, 0, 8, 16), {0, 0}, {8, 16}, {0.25f, 0}, {0.28125f, 0.25f}},
    };
    for (const auto& c : cases) {
        display->clipping = c.clipping;
        display->clipArea = c.clipArea;
        GXRecorder::Clear();
        Record("A");
        const std::vector<Vector2> p = Positions();
        const std::vector<Vector2> uv = TexCoords();
        ASSERT_EQ(6u, uv.size()) << c.name;
        EXPECT_FLOAT_EQ(c.topLeft.x, p[0].x) << c.name;
        EXPECT_FLOAT_EQ(c.topLeft.y, p[0].y) << c.name;
        EXPECT_FLOAT_EQ(c.bottomRight.x, p[5].x) << c.name;
        EXPECT_FLOAT_EQ(c.bottomRight.y, p[5].y) << c.name;
        const float u0 = c.topLeftUv.x;
        const float v0 = c.topLeftUv.y;
        const float u1 = c.bottomRightUv.x;
        const float v1 = c.bottomRightUv.y;
        const Vector2 expected[] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v0}, {u0, v1}, {u1, v1}};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(expected[i].x, uv[i].x) << c.name << " vertex " << i;
            EXPECT_FLOAT_EQ(expected[i].y, uv[i].y) << c.name << " vertex " << i;
        }
    }
}

// A quarter turn about the glyph's top-left corner: the top edge points down the screen.
TEST_F(TextDrawTest, RotationTurnsTheQuadAboutTheCentre) {
    AddFont("default", TextTestFonts::Description("A", 10, 20));
    display->rotation = 3.14159265f / 2;
    display->rotationCenter = Vector2(10, 10);
    display->UpdateRotMatrix();
    Record("A", 10, 10);
    const std::vector<Vector2> p = Positions();
    ASSERT_EQ(6u, p.size());
    // TL, TR, BL, BR.
    const Vector2 expected[] = {{10, 10}, {10, 20}, {-10, 10}, {-10, 20}};
    const size_t vertex[] = {0, 1, 2, 5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(expected[i].x, p[vertex[i]].x) << i;
        EXPECT_FLOAT_EQ(expected[i].y, p[vertex[i]].y) << i;
    }
}

// The layout's ratio correction squeezes the quads about the frame buffer's middle; a game in a
// mode that avoids scaling gives each glyph back its size, unless a 4:3 font is stretched over a
// 16:9 screen.
TEST_F(TextDrawTest, RatioCorrectionMovesQuadsAndKeepsGlyphSizesWhereAsked) {
    AddFont("default", TextTestFonts::Description("A", 10, 20));
    Align2d::correctionRatio = Vector2(0.5f, 0.5f);
    Align2d::halfFramebuffer = Vector2(100, 100);
    display->ratioCorrection = true;
    const struct {
        const char* name;
        bool avoidScaling;
        u8 aspect;
        bool widescreenFont;
        Vector2 bottomRight;
    } cases[] = {
        {"corrected", false, SC_ASPECT_RATIO_4x3, false, {115, 120}},
        {"own size", true, SC_ASPECT_RATIO_4x3, false, {120, 130}},
        {"stretched", true, SC_ASPECT_RATIO_16x9, false, {115, 120}},
        {"widescreen font, own size", true, SC_ASPECT_RATIO_16x9, true, {120, 130}},
    };
    for (const auto& c : cases) {
        SCHostSettings settings = SCGetHostSettings();
        settings.aspectRatio = c.aspect;
        SCSetHostSettings(settings);
        display->avoidScaling = c.avoidScaling;
        fonts.back()->isWidescreenFont = c.widescreenFont;
        GXRecorder::Clear();
        Record("A", 120, 120);
        const std::vector<Vector2> p = Positions();
        ASSERT_EQ(6u, p.size()) << c.name;
        EXPECT_FLOAT_EQ(110, p[0].x) << c.name;
        EXPECT_FLOAT_EQ(110, p[0].y) << c.name;
        EXPECT_FLOAT_EQ(c.bottomRight.x, p[5].x) << c.name;
        EXPECT_FLOAT_EQ(c.bottomRight.y, p[5].y) << c.name;
    }
}

// Glyphs 10.3 wide from x = 0.4: a glyph's left edge snaps with the carry the one before left,
// and the whole quad moves by the new carry before its corners snap. Rounding each corner alone
// would end the first and third glyphs at 11 and 31; a carry that forgot the one before would
// end the second at 20.
TEST_F(TextDrawTest, SnapCarryMovesTheWholeQuad) {
    AddFont("default", TextTestFonts::Description("A", 10.3f, 20));
    Record("AAA", 0.4f, 0);
    const std::vector<Vector2> p = Positions();
    ASSERT_EQ(18u, p.size());
    const float left[] = {0, 10, 20};
    const float right[] = {10, 21, 30};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(left[i], p[i * 6].x) << i;
        EXPECT_FLOAT_EQ(right[i], p[i * 6 + 1].x) << i;
    }
}

// An entity asks for the font "japan", which the game does not register: the current font
// draws it, and the missing font is reported once.
TEST_F(TextDrawTest, EntityWithoutItsFontDrawsInTheCurrentOne) {
    AddFont("default", TextTestFonts::Description("ABCx&?", 10, 20));
    const int warnings = Warnings();
    GXRecorder::SetOn(true);
    display->Draw("A &xABCDE", FRect(0, 0, 600, 100));
    display->Draw("&xAAAAA", FRect(0, 0, 600, 100));
    GXRecorder::SetOn(false);
    EXPECT_EQ(warnings + 1, Warnings());
    EXPECT_EQ(size_t(1 + 7 + 7) * 6, Positions().size());
}

// The words of a text that draw from one font page share one batch, whatever their colours,
// scales and lines; every quad is the one the word would get drawn alone at its place.
TEST_F(TextDrawTest, WordsOfOneFontPageShareABatch) {
    FntWriter::Font body = TextTestFonts::Description("ABCD", 10.4f, 20);
    body.kerning = {{'A', 'B', -1.5f}, {'D', ' ', 2}};
    AddFont("default", body);
    AddFont("small", TextTestFonts::Description("ABCD", 6, 12));
    display->SetFont("default");
    const FRect rect(3.5f, 2, 120, 200);
    const struct {
        const char* text;
        size_t batches;
    } cases[] = {
        {"AB CD <color 255 0 0>AB</color> <scale 1.5>CD</scale><br><i>AB</i> <spacing 2>ABCD</spacing> "
         "<offset 3 4>DA</offset> <gradient 0 0 0 255 255 255>BD</gradient>",
         1},
        {"AB <font small>CD AB</font> CD", 3},
        {"   ", 0},
    };
    for (const auto& c : cases) {
        RecordDraw(c.text, rect);
        EXPECT_EQ(c.batches, RecordedCalls::Count(GXCall::Begin)) << c.text;
        const std::vector<Vector2> positions = Positions();
        const std::vector<Vector2> texCoords = TexCoords();
        const std::vector<int> reds = Reds();
        // The same words, each drawn alone where the layout put it.
        GXRecorder::Clear();
        display->Layout(c.text, rect);
        display->PushStyle();
        GXRecorder::SetOn(true);
        for (const TextToken& token : display->GetTokens()) {
            if (token.type == TEXTTOKEN_TEXT) {
                display->fontStyle = token.fontStyle;
                display->DrawSimple(token.screenArea.x + token.offsetX, token.screenArea.y + token.offsetY,
                                    display->GetText(token), Vector2());
            }
        }
        GXRecorder::SetOn(false);
        display->PopStyle();
        ASSERT_EQ(Positions().size(), positions.size()) << c.text;
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(Positions()[i], positions[i]) << c.text << " vertex " << i;
            EXPECT_EQ(TexCoords()[i], texCoords[i]) << c.text << " vertex " << i;
        }
        EXPECT_EQ(Reds(), reds) << c.text;
    }
}

// Menus draw their texts every frame: once the display's lists have grown to a text, drawing
// it allocates nothing.
TEST_F(TextDrawTest, ASteadyDrawAllocatesNothing) {
    AddFont("default", TextTestFonts::Description("ABCD", 10, 20));
    AddFont("small", TextTestFonts::Description("ABCD", 6, 12));
    display->SetFont("default");
    const char* text = "AB <color 255 0 0>CD</color> <font small>ABCDABCDABCDABCDABCD</font><br>&xABCDE "
                       "<halign center>DCBA</halign>";
    const FRect rect(0, 0, 200, 100);
    display->Draw(text, rect);
    GraphicsManager::Instance()->Sync();
    const u64 before = GetHeapAllocationCount();
    for (int frame = 0; frame < 3; ++frame) {
        display->Draw(text, rect);
        display->DrawSimple(0, 0, "ABCD", Vector2());
    }
    EXPECT_EQ(0u, GetHeapAllocationCount() - before);
    GraphicsManager::Instance()->Sync();
}

// Pixels read back after drawing a tagged text in two fonts and two colours.
class TextPixelTest : public TextDrawTest {
protected:
    void SetUp() override {
        TextDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ClearEfb({0, 0, 255, 255});
        GraphicsManager::Instance()->ForceStates();
    }

    static void ExpectPixel(u16 x, u16 y, int r, int g, int b) {
        const u32 argb = PeekArgb(x, y);
        EXPECT_LE(std::abs(int(argb >> 16 & 0xFF) - r), 2) << "red at " << x << ", " << y;
        EXPECT_LE(std::abs(int(argb >> 8 & 0xFF) - g), 2) << "green at " << x << ", " << y;
        EXPECT_LE(std::abs(int(argb & 0xFF) - b), 2) << "blue at " << x << ", " << y;
    }
};

TEST_F(TextPixelTest, TaggedTextInTwoFontsAndColours) {
    AddFont("default", TextTestFonts::Description("AB", 10, 20));
    AddFont("small", TextTestFonts::Description("AB", 6, 12));
    display->SetFont("default");
    display->Draw("<color 255 0 0>AB</color> <font small><color 0 255 0>AB</color></font>",
                  FRect(100, 100, 400, 100));
    // Red blocks of 10 x 20 from (100, 100), a space of 5, then green blocks of 6 x 12.
    ExpectPixel(105, 110, 255, 0, 0);
    ExpectPixel(115, 119, 255, 0, 0);
    ExpectPixel(128, 105, 0, 255, 0);
    ExpectPixel(136, 110, 0, 255, 0);
    // Around them the background.
    ExpectPixel(98, 110, 0, 0, 255);
    ExpectPixel(105, 122, 0, 0, 255);
    ExpectPixel(122, 105, 0, 0, 255);
    ExpectPixel(128, 115, 0, 0, 255);
    ExpectPixel(140, 105, 0, 0, 255);
}

}  // namespace
