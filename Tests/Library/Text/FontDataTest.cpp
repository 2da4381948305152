/*
 * Tests the font's reading of its binary data file and the lookups made on the result. Most tests
 * build a description with TextTestFonts::Description, change some fields, then read it back with
 * TextTestFonts::Read and check the Font's fields. Others check refused counts and short files,
 * repeated codes, fallback glyphs, case conversion, digit widths and page coordinates. Errors()
 * reads a count shared by every report, so each check compares it before and after one call
 * instead of against a fixed number.
 */
#include "Library/Text/Font.h"

#include "Library/Debug/Debug.h"
#include "Tests/Library/Text/TextTestFonts.h"
#include "Tools/Text/FntWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int Errors() { return Debug::Instance()->GetErrorCount(); }

TEST(FontDataTest, ReadsEveryFieldInOrder) {
    FntWriter::Font d = TextTestFonts::Description("AB", 10, 20);
    // The glyph fields in order are yOffset, x, y, width, height, as the checks on b show.
    d.glyphs[1] = {-3, 40, 8, 12, 22};
    d.widthSpace = 7;
    d.spacingX = 1.5f;
    d.spacingY = 3;
    d.proportionalNumbers = false;
    d.onlyUpperCase = true;
    d.fontHeight = 24;
    d.maxDigitWidth = 9;
    d.kerning = {{'A', 'B', -2.5f}};
    Font font;
    ASSERT_TRUE(TextTestFonts::Read(font, d));
    EXPECT_EQ("AB", std::string(font.characterSet.c_str()));
    ASSERT_EQ(2, font.GetGlyphCount());
    const Font::CharDefinition& b = font.GetGlyph(1);
    EXPECT_EQ('B', b.characterCode);
    EXPECT_EQ(-3, b.yOffset);
    EXPECT_FLOAT_EQ(40, b.rect.x);
    EXPECT_FLOAT_EQ(8, b.rect.y);
    EXPECT_FLOAT_EQ(12, b.rect.width);
    EXPECT_FLOAT_EQ(22, b.rect.height);
    // These come from the page the description helper sets, not from fields set here: 256 wide
    // and, from 1/64, 64 high.
    EXPECT_EQ(256, font.textureWidth);
    EXPECT_FLOAT_EQ(1.0f / 64, font.oneByTexHeight);
    EXPECT_FLOAT_EQ(7, font.widthSpace);
    EXPECT_FLOAT_EQ(1.5f, font.spacingX);
    EXPECT_FLOAT_EQ(3, font.spacingY);
    EXPECT_FALSE(font.proportionalNumbers);
    EXPECT_FALSE(font.onlyLowerCase);
    EXPECT_TRUE(font.onlyUpperCase);
    EXPECT_FLOAT_EQ(24, font.GetFontHeight());
    EXPECT_FLOAT_EQ(9, font.maxDigitWidth);
    EXPECT_FLOAT_EQ(1.0f, font.realScaleFactor);
    EXPECT_FLOAT_EQ(-2.5f, font.GetKerning("AB"));
    // Kerning is ordered: only A followed by B has a value, and the reversed pair reads as 0.
    EXPECT_FLOAT_EQ(0.0f, font.GetKerning("BA"));
}

TEST(FontDataTest, WidescreenFontScalesItsWidths) {
    FntWriter::Font d = TextTestFonts::Description("A", 10, 20);
    d.isWidescreenFont = true;
    Font font;
    ASSERT_TRUE(TextTestFonts::Read(font, d));
    // The glyph's width of 10 is multiplied by WIDESCREEN_SCALE because the flag is set.
    EXPECT_FLOAT_EQ(10 * Font::WIDESCREEN_SCALE, font.GetCharWidth('A', false));
}

// Counts that run past the file's bytes, or past what a table of single-byte codes holds, are
// refused with a report; the font stays without glyphs.
TEST(FontDataTest, CountsPastTheFileAreRefused) {
    const std::vector<std::uint8_t> good = FntWriter::Write(TextTestFonts::Description("AB", 10, 20));
    // Returns a copy of the good file with one 4-byte int overwritten at offset, in host byte
    // order.
    const auto withInt = [&](size_t offset, std::int32_t value) {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    constexpr size_t SET_LENGTH = 4;
    // The glyph count follows the two leading ints and the 3 bytes that the "AB" set takes in this
    // file.
    constexpr size_t GLYPH_COUNT = 8 + 3;
    // This description has no kerning pairs, so the pair count is the file's last int.
    const size_t pairCount = good.size() - 4;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"set longer than the file", withInt(SET_LENGTH, 100000)},
        {"negative set length", withInt(SET_LENGTH, -1)},
        {"more glyphs than the file holds", withInt(GLYPH_COUNT, 40)},
        {"more than 256 glyphs", withInt(GLYPH_COUNT, 257)},
        {"kerning pairs past the end", withInt(pairCount, 3)},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
    };
    for (Case& c : cases) {
        Font font;
        const int errors = Errors();
        // Each damaged file must be refused and must raise the error count by exactly one.
        EXPECT_FALSE(font.ReadFontData(c.bytes.data(), int(c.bytes.size()))) << c.name;
        EXPECT_EQ(errors + 1, Errors()) << c.name;
        // Building the table after a refused read must still give no glyphs, so a lookup of 'A'
        // finds nothing.
        font.BuildCharacterTable();
        EXPECT_EQ(0, font.GetGlyphCount()) << c.name;
        EXPECT_EQ(nullptr, font.FindCharDefinition('A')) << c.name;
    }
    Font font;
    std::vector<std::uint8_t> bytes = good;
    // The unchanged bytes read fine, so each failure above comes only from its one changed field.
    EXPECT_TRUE(font.ReadFontData(bytes.data(), int(bytes.size())));
}

// The European set names FC and ? twice: the first glyph of each is kept.
TEST(FontDataTest, RepeatedCodesKeepTheirFirstGlyph) {
    FntWriter::Font d = TextTestFonts::Description(Font::CHARSET_EUROPE, 2, 2);
    ASSERT_EQ(111u, d.glyphs.size());
    // Each glyph's x is its index, so the x a lookup returns shows which of the repeated entries
    // won.
    for (size_t i = 0; i < d.glyphs.size(); ++i) {
        d.glyphs[i].x = float(i);
    }
    Font font;
    ASSERT_TRUE(TextTestFonts::Read(font, d));
    // Each code that appears twice keeps its earlier index: 80 for the first, 69 for '?'.
    EXPECT_FLOAT_EQ(80, font.FindCharDefinition(0xFC)->rect.x);
    EXPECT_FLOAT_EQ(69, font.FindCharDefinition('?')->rect.x);
}

TEST(FontDataTest, LookupsFallBackToQuestionMarkThenX) {
    Font font;
    ASSERT_TRUE(TextTestFonts::Read(font, TextTestFonts::Description("IX?", 5, 5)));
    // 'q' has no glyph of its own and falls back to '?'.
    EXPECT_EQ('?', font.FindCharDefinition('q')->characterCode);
    // A newline gets no fallback at all.
    EXPECT_EQ(nullptr, font.FindCharDefinition('\n'));
    // Code 160 is not in the set, yet it resolves to 'I' rather than to the '?' fallback.
    EXPECT_EQ('I', font.FindCharDefinition(160)->characterCode);
    Font withoutMark;
    ASSERT_TRUE(TextTestFonts::Read(withoutMark, TextTestFonts::Description("X", 5, 5)));
    // With no '?' in the set, the fallback is 'X'.
    EXPECT_EQ('X', withoutMark.FindCharDefinition('q')->characterCode);
    Font neither;
    ASSERT_TRUE(TextTestFonts::Read(neither, TextTestFonts::Description("A", 5, 5)));
    EXPECT_EQ(nullptr, neither.FindCharDefinition('q'));
    // With no glyph and no fallback, the width is 0 rather than an error.
    EXPECT_FLOAT_EQ(0, neither.GetCharWidth('q', false));
}

TEST(FontDataTest, CaseOnlyFontsConvertBeforeLookingUp) {
    FntWriter::Font d = TextTestFonts::Description("ab?", 5, 5);
    d.onlyLowerCase = true;
    Font font;
    ASSERT_TRUE(TextTestFonts::Read(font, d));
    // 'B' is lowered to 'b' before the search, so 'b' is found instead of the '?' fallback.
    EXPECT_EQ('b', font.FindCharDefinition('B')->characterCode);
}

TEST(FontDataTest, DigitsTakeTheWidestDigitUnlessProportional) {
    FntWriter::Font d = TextTestFonts::Description("08", 5, 5);
    d.glyphs[1].width = 9;
    d.maxDigitWidth = 11;
    d.proportionalNumbers = false;
    Font fixed;
    ASSERT_TRUE(TextTestFonts::Read(fixed, d));
    // Fixed digits all report maxDigitWidth, 11, even '0' whose glyph is 5 wide. Passing true asks
    // for the glyph's own width, 9.
    EXPECT_FLOAT_EQ(11, fixed.GetCharWidth('0', false));
    EXPECT_FLOAT_EQ(11, fixed.GetCharWidth('8', false));
    EXPECT_FLOAT_EQ(9, fixed.GetCharWidth('8', true));
    d.proportionalNumbers = true;
    Font proportional;
    ASSERT_TRUE(TextTestFonts::Read(proportional, d));
    // Proportional digits use their own glyph widths, 5 and 9.
    EXPECT_FLOAT_EQ(5, proportional.GetCharWidth('0', false));
    EXPECT_FLOAT_EQ(9, proportional.GetCharWidth('8', false));
}

TEST(FontDataTest, CharDataGivesPageCoordinates) {
    FntWriter::Font d = TextTestFonts::Description("A", 16, 32);
    d.glyphs[0].x = 64;
    d.widthSpace = 6;
    Font font;
    ASSERT_TRUE(TextTestFonts::Read(font, d));
    float width = 0;
    float realWidth = 0;
    FRect src;
    FRect dest;
    ASSERT_TRUE(font.GetCharData('A', width, realWidth, src, dest));
    // The page coordinates are normalised: 64 / 256 = 0.25 across and 32 / 64 = 0.5 down, while
    // dest stays in pixels.
    EXPECT_FLOAT_EQ(0.25f, src.x);
    EXPECT_FLOAT_EQ(16.0f / 256, src.width);
    EXPECT_FLOAT_EQ(0.5f, src.height);
    EXPECT_FLOAT_EQ(32, dest.height);
    // The width is the glyph's 16, not the widthSpace of 6.
    EXPECT_FLOAT_EQ(16, width);
    Font empty;
    // A font with no glyphs returns false and also clears width, which held 16.
    EXPECT_FALSE(empty.GetCharData('A', width, realWidth, src, dest));
    EXPECT_FLOAT_EQ(0, width);
}

// A data file of another version comes from a tool this game cannot read, or is damaged: the
// program stops with the version it found, naming the font.
TEST(FontDataDeathTest, AnotherVersionStopsTheProgram) {
    // The child runs this test alone, away from the renderer's threads of the others.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FntWriter::Font d = TextTestFonts::Description("A", 10, 20);
    // Replaces the version FntWriter writes. The expected message prints it as the hex digits
    // 10001.
    d.version = 0x10001;
    std::vector<std::uint8_t> bytes = FntWriter::Write(d);
    Font font;
    EXPECT_DEATH(font.ReadFontData(bytes.data(), int(bytes.size())), "Font has wrong version \\(10001\\): the font data of <[^>]*> is damaged or missing");
    // Restores the style so that later death tests run the way they were configured.
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
