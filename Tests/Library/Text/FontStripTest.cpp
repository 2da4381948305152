#include "Library/Text/Font.h"

#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Text/TextDisplay.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Text/TextTestFonts.h"
#include "Tools/Text/FntWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A strip image drawn from rows of characters: '#' is a set pixel, anything else empty.
std::unique_ptr<Image> Strip(const std::vector<std::string>& rows) {
    auto image = std::make_unique<Image>();
    const int width = int(rows[0].size());
    image->Create(width, int(rows.size()), FORMAT_A8R8G8B8, true, PALETTEFORMAT_NONE);
    std::memset(image->GetPixels(), 0, image->GetPixelBytes());
    for (size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (rows[y][size_t(x)] == '#') {
                std::memset(image->GetPixels() + y * size_t(image->GetStride()) + size_t(x) * 4, 0xFF, 4);
            }
        }
    }
    return image;
}

TEST(FontStripTest, GlyphsAreSeparatedByTwoEmptyColumns) {
    // A, then B with a single gap inside it, then C two columns later, then D lower down.
    const auto strip = Strip({
        "..##..#.#...#.....",
        "..##..#.#...#...#.",
        "............##..#.",
    });
    Font font;
    ASSERT_TRUE(font.FindCharacterPositions(*strip));
    ASSERT_EQ(4, font.GetGlyphCount());
    struct Expected {
        float x, width, height;
    } expected[] = {{2, 2, 3}, {6, 3, 3}, {12, 2, 4}, {16, 1, 4}};
    for (int i = 0; i < 4; ++i) {
        const Font::CharDefinition& glyph = font.GetGlyph(i);
        EXPECT_FLOAT_EQ(expected[i].x, glyph.rect.x) << i;
        EXPECT_FLOAT_EQ(expected[i].width, glyph.rect.width) << i;
        // Every glyph reaches up to the common top, one row more than it spans.
        EXPECT_FLOAT_EQ(0, glyph.rect.y) << i;
        EXPECT_FLOAT_EQ(expected[i].height, glyph.rect.height) << i;
        EXPECT_EQ(0, glyph.yOffset) << i;
    }
    EXPECT_FLOAT_EQ(4, font.GetFontHeight());
}

TEST(FontStripTest, MoreGlyphsThanCodesAreLeftOutWithAWarning) {
    std::string row;
    for (int i = 0; i < Font::MAX_GLYPHS + 5; ++i) {
        row += "#..";
    }
    const auto strip = Strip({row});
    Font font;
    const int warnings = Debug::Instance()->GetWarningCount();
    ASSERT_TRUE(font.FindCharacterPositions(*strip));
    EXPECT_EQ(Font::MAX_GLYPHS, font.GetGlyphCount());
    EXPECT_EQ(warnings + 1, Debug::Instance()->GetWarningCount());
}

TEST(FontStripTest, PagePacksGlyphsInRowsAndCopiesTheirPixels) {
    const auto strip = Strip({
        "#.#..###..#",
        "###..#.#..#",
    });
    Font font;
    ASSERT_TRUE(font.FindCharacterPositions(*strip));
    std::unique_ptr<Image> page(font.CreatePageImage(*strip));
    ASSERT_NE(nullptr, page);
    // Row height 4, summed width 4 + 4 + 2: sqrt(40) is 6, so a page of 8 x 4 that doubles
    // downwards for the third glyph's row.
    EXPECT_EQ(8, page->GetWidth());
    EXPECT_EQ(8, page->GetHeight());
    EXPECT_FLOAT_EQ(10.0f / 3 / 2, font.widthSpace);
    const Font::CharDefinition& third = font.GetGlyph(2);
    EXPECT_FLOAT_EQ(0, third.rect.x);
    EXPECT_FLOAT_EQ(4, third.rect.y);
    const auto set = [&](int x, int y) { return page->GetPixels()[size_t(y) * size_t(page->GetStride()) + size_t(x) * 4] != 0; };
    EXPECT_TRUE(set(0, 0));
    EXPECT_FALSE(set(1, 0));
    EXPECT_TRUE(set(1, 1));
    EXPECT_TRUE(set(4, 0));
    EXPECT_FALSE(set(5, 1));
    EXPECT_TRUE(set(0, 5));
    EXPECT_FALSE(set(3, 0));
}

// A single flat glyph wider than the square page it would get: the page grows to hold it.
TEST(FontStripTest, PageIsNeverNarrowerThanTheWidestGlyph) {
    const auto strip = Strip({std::string(100, '#')});
    Font font;
    ASSERT_TRUE(font.FindCharacterPositions(*strip));
    std::unique_ptr<Image> page(font.CreatePageImage(*strip));
    ASSERT_NE(nullptr, page);
    EXPECT_GE(page->GetWidth(), 101);
    EXPECT_NE(0, page->GetPixels()[99 * 4]);
}

TEST(FontStripTest, AnImageOfAnotherDepthIsRefused) {
    Image image;
    image.Create(4, 4, FORMAT_R5G6B5, false, PALETTEFORMAT_NONE);
    Font font;
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_FALSE(font.FindCharacterPositions(image));
    EXPECT_EQ(errors + 1, Debug::Instance()->GetErrorCount());
}

// Fonts loaded from a disc through the texture manager.
class FontCreateTest : public TextureTestSetup {
protected:
    static constexpr const char* STRIP = "<CP>\\misc\\fonts\\<TP>\\strip.tga";

    void SetUp() override {
        TextureTestSetup::SetUp();
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
    }

    void PutStrip() {
        // Three glyphs of 2 x 4 with two empty columns between them.
        const std::vector<std::string> rows = {"##..##..##", "##..##..##", "##..##..##", "##..##..##"};
        Bytes picture;
        for (const std::string& row : rows) {
            for (char c : row) {
                for (int i = 0; i < 4; ++i) {
                    picture.push_back(c == '#' ? 0xFF : 0);
                }
            }
        }
        Put("common/misc/fonts/Textures/strip.tga", Tga(picture, 10, 4));
    }
};

TEST_F(FontCreateTest, StripWithInfoFile) {
    PutStrip();
    disc.Write("common/misc/fonts/strip.txt",
               "charset ABC\nspacingX 1.5\nproportionalNumbers false\nkerning AB -2\nkerning C\n");
    Font font;
    const int errors = Errors();
    ASSERT_TRUE(font.Create(STRIP, Font::CHARSET_EUROPE));
    EXPECT_EQ(errors + 1, Errors());  // the kerning line without a value
    EXPECT_EQ("ABC", std::string(font.characterSet.c_str()));
    EXPECT_EQ('C', font.FindCharDefinition('C')->characterCode);
    EXPECT_FLOAT_EQ(1.5f, font.spacingX);
    EXPECT_FALSE(font.proportionalNumbers);
    EXPECT_FLOAT_EQ(-2, font.GetKerning("AB"));
    EXPECT_FLOAT_EQ(5, font.GetFontHeight());
    ASSERT_NE(nullptr, font.GetTexture());
    EXPECT_EQ(font.GetTexture(), font.GetMaterial().GetTexture(0));
    EXPECT_EQ(font.textureWidth, font.GetTexture()->GetWidth());
}

// The info file's charset line damaged: a set of another length than the strip's three glyphs
// is reported, since the letters past the damage would only show wrong on the screen.
TEST_F(FontCreateTest, ACharacterSetOfAnotherLengthThanTheStripIsReported) {
    PutStrip();
    struct Case {
        const char* info;
        int warnings;
        // The code the strip's last glyph gets; 0: none.
        char lastCode;
    };
    const Case cases[] = {
        {"charset ABC\n", 0, 'C'},
        {"charset AB", 1, 0},
        {"charset ABC\xC2\xA7\xFE\n", 1, 'C'},
        {"chbrset ABC\n", 1, 'Z'},
    };
    for (const Case& c : cases) {
        disc.Write("common/misc/fonts/strip.txt", c.info);
        Font font;
        const int warnings = Warnings();
        ASSERT_TRUE(font.Create(STRIP, "XYZ!")) << c.info;
        EXPECT_EQ(warnings + c.warnings, Warnings()) << c.info;
        EXPECT_EQ(c.lastCode, char(font.GetGlyph(2).characterCode)) << c.info;
    }
}

// The info file damaged on the disc the usual ways: the font is still made and its spacings and
// kernings stay within what a font can hold; values beyond that and a missing file are reported
// naming the file, while what the damage left unreadable keeps its defaults.
TEST_F(FontCreateTest, ADamagedInfoFileLeavesSpacingsAFontCanHold) {
    PutStrip();
    const std::string whole = "charset ABC\nspacingX 1.5\nspacingY 2\nproportionalNumbers false\nkerning AB -2\n";
    std::string flipped = whole;
    for (std::size_t i = 0; i < 64 && i < flipped.size(); ++i) {
        flipped[i] = static_cast<char>(~static_cast<unsigned char>(flipped[i]));
    }
    const struct {
        const char* what;
        const char* bytes;
        bool named;
    } cases[] = {
        {"cut to 16 bytes", "charset ABC\nspac", false},
        {"cut in half", "charset ABC\nspacingX 1.5\nspacin", false},
        {"cut inside a kerning line", "charset ABC\nkerning A", true},
        // Its charset lost, the font takes the default set, which fits this strip.
        {"flipped", flipped.c_str(), false},
        {"huge values", "charset ABC\nspacingX 3e38\nspacingY -1e30\nkerning AB nan\n", true},
        {"emptied", "", false},
        {"removed", nullptr, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(disc.Root() / "common/misc/fonts/strip.txt");
        if (c.bytes != nullptr) {
            disc.Write("common/misc/fonts/strip.txt", c.bytes);
        }
        Font font;
        ReportEcho::SetStandardError(true);
        testing::internal::CaptureStderr();
        const bool made = font.Create(STRIP, "ABC");
        const std::string reports = testing::internal::GetCapturedStderr();
        ReportEcho::SetStandardError(false);
        ASSERT_TRUE(made) << c.what;
        EXPECT_LE(std::fabs(font.spacingX), 256.0f) << c.what;
        EXPECT_LE(std::fabs(font.spacingY), 256.0f) << c.what;
        EXPECT_LE(std::fabs(font.GetKerning("AB")), 256.0f) << c.what;
        EXPECT_EQ(reports.find("strip.txt") != std::string::npos, c.named) << c.what << ": " << reports;
    }
}

TEST_F(FontCreateTest, TheFontHoldsItsPageUntilItGoes) {
    PutStrip();
    const int count = manager->Count();
    {
        Font font;
        ASSERT_TRUE(font.Create(STRIP, "ABC"));
        EXPECT_EQ(count + 1, manager->Count());
    }
    EXPECT_EQ(count, manager->Count());
}

TEST_F(FontCreateTest, StripWithoutInfoFileWarnsAndKeepsDefaults) {
    PutStrip();
    Font font;
    const int warnings = Warnings();
    ASSERT_TRUE(font.Create(STRIP, "XYZ"));
    EXPECT_EQ(warnings + 1, Warnings());
    EXPECT_EQ('Z', font.FindCharDefinition('Z')->characterCode);
    EXPECT_FLOAT_EQ(1.5f, font.widthSpace);
    EXPECT_FLOAT_EQ(2.0f, font.spacingY);
}

TEST_F(FontCreateTest, DataFileAboveTheTextureFolderWins) {
    PutStrip();
    Put("common/misc/fonts/strip.fnt", FntWriter::Write(TextTestFonts::Description("Q", 7, 9)));
    Put("common/misc/fonts/strip.tga", Tga(Solid(8, 8, 0xFFFFFFFF), 8, 8));
    Font font;
    ASSERT_TRUE(font.Create(STRIP, Font::CHARSET_EUROPE));
    EXPECT_EQ(1, font.GetGlyphCount());
    EXPECT_FLOAT_EQ(7, font.GetCharWidth('Q', false));
    EXPECT_NE(nullptr, font.GetTexture());
}

TEST_F(FontCreateTest, MissingFontIsReportedAndHasNoGlyphs) {
    Font font;
    const int errors = Errors();
    EXPECT_FALSE(font.Create(STRIP, Font::CHARSET_EUROPE));
    EXPECT_EQ(errors + 1, Errors());
    EXPECT_EQ(nullptr, font.FindCharDefinition('A'));
    EXPECT_FLOAT_EQ(0, font.GetCharWidth('A', false));
}

}  // namespace
