/*
 * Tests the texts, menu XML and pictures that SampleDisciplineHudMenus provides for the discipline
 * HUDs. TexelAtUv turns normalized coordinates into the nearest texel, so checks can name spots on
 * a picture independent of its size. The text test compares the HUD texts against the full
 * SampleTexts table for each language. The picture tests check clear corners, visible content and
 * the colours of particular coin frames and slider parts.
 */
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tests/Tools/SampleDisc/PictureTexels.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Picture = SampleDisciplineHudMenus::Picture;

// Maps u and v in [0, 1] to the nearest texel by rounding. For a width of 160, u = 0.5 gives 0.5 *
// 159 + 0.5 = 80, and u = 1 gives 159, the last column.
Texel TexelAtUv(const Picture& picture, float u, float v) {
    return TexelAt(picture, std::size_t(u * float(picture.width - 1) + 0.5f),
                   std::size_t(v * float(picture.height - 1) + 0.5f));
}

TEST(SampleDisciplineHudMenus, EveryLanguageHasTheHudTextsOnceWithTheirPlaceholders) {
    std::set<std::string> misses;
    // Languages are indices 0 to 4.
    for (int language = 0; language < 5; ++language) {
        std::map<int, std::string> texts;
        std::map<int, int> counts;
        // Every id of the full text table is counted, so a duplicate shows up as a count above 1.
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            texts.emplace(id, text);
            ++counts[id];
        }
        for (const auto& [id, text] : SampleDisciplineHudMenus::Texts(language)) {
            // Each HUD id must fall in one of the listed ids or ranges.
            EXPECT_TRUE(id == 40017 || (id >= 50000 && id <= 50002) || id == 50024 || (id >= 64000 && id <= 64999))
                << id;
            // Each HUD id must appear exactly once in the language's full table; the ASSERT stops
            // the test at the first one that does not.
            ASSERT_EQ(counts[id], 1) << "language " << language << " id " << id;
            EXPECT_FALSE(text.empty());
        }
        EXPECT_NE(texts[40017].find("%teamLetter%"), std::string::npos) << language;
        EXPECT_NE(texts[50024].find("%time%"), std::string::npos) << language;
        for (int i = 0; i < SampleDisciplineHudMenus::SLIDE_COUNT; ++i) {
            EXPECT_EQ(counts[SampleDisciplineHudMenus::SLIDE_CAPTION_FIRST + i], 1) << language;
        }
        // Text 50001 is collected for each language; a set size of 5 means all five translations
        // differ.
        misses.insert(texts[50001]);
    }
    EXPECT_EQ(misses.size(), 5u);
}

// A full-screen menu leaves the world undrawn beneath it: the HUDs lie over the picture.
TEST(SampleDisciplineHudMenus, TheHudsAreNoFullScreenMenus) {
    // Each HUD's XML must contain a Menu element and no full-screen attribute.
    for (const std::string& xml : {SampleDisciplineHudMenus::CurlingHudXml(), SampleDisciplineHudMenus::BiathlonHudXml()}) {
        ASSERT_NE(xml.find("<Menu "), std::string::npos);
        EXPECT_EQ(xml.find("Fullscreen=\"true\""), std::string::npos) << xml.substr(0, 120);
    }
    // The gauges menu is full-screen, so the attribute check above does detect the string when it
    // is present.
    EXPECT_NE(SampleDisciplineHudMenus::GaugesXml().find("Fullscreen=\"true\""), std::string::npos);
}

TEST(SampleDisciplineHudMenus, ThePicturesAreCleanShapesOnClearGround) {
    for (const auto& [file, picture] : SampleDisciplineHudMenus::Pictures()) {
        ASSERT_EQ(picture.rgba.size(), std::size_t(picture.width) * picture.height * 4) << file;
        // Every picture leaves its corners clear, so clamped edges never smear.
        EXPECT_EQ(TexelAtUv(picture, 0.0f, 0.0f).a, 0) << file;
        EXPECT_EQ(TexelAtUv(picture, 1.0f, 1.0f).a, 0) << file;
        // And shows something.
        bool opaque = false;
        // Alpha is every fourth byte starting at offset 3; one texel with alpha above 100 is
        // enough to count as showing something.
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
            opaque = opaque || picture.rgba[i] > 100;
        }
        EXPECT_TRUE(opaque) << file;
    }
}

TEST(SampleDisciplineHudMenus, TheCoinShowsBlueOnFrameThreeAndRedOnFrameEleven) {
    std::map<std::string, Picture> pictures;
    for (auto& [file, picture] : SampleDisciplineHudMenus::Pictures()) {
        pictures.emplace(file, picture);
    }
    ASSERT_EQ(pictures.count("coin_03.tga"), 1u);
    // The coin frames are sampled at the horizontal centre, a third of the way down.
    const Texel blue = TexelAtUv(pictures["coin_03.tga"], 0.5f, 0.35f);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 100);
    const Texel red = TexelAtUv(pictures["coin_11.tga"], 0.5f, 0.35f);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.b, 100);
    // Edge on, the coin is a thin rim.
    EXPECT_EQ(TexelAtUv(pictures["coin_07.tga"], 0.3f, 0.5f).a, 0);
    // The balance bar is green at the bottom of its dial and red at a full lean.
    const Texel calm = TexelAtUv(pictures["balance_bar.tga"], 0.5f, 0.88f);
    // Green above 150 with red below 150 at v = 0.88 counts as the calm colour near the dial's
    // bottom.
    EXPECT_GT(calm.g, 150);
    EXPECT_LT(calm.r, 150);
}

TEST(SampleDisciplineHudMenus, TheSliderStripHoldsItsFivePartsSideBySide) {
    const Picture strip = SampleDisciplineHudMenus::SliderStrip(false);
    // A width of 160 holds five parts of 32 texels each.
    ASSERT_EQ(strip.width, 160u);
    // Bars are uniform across, so that they stretch cleanly.
    for (int part = 0; part < 2; ++part) {
        // Part p spans columns 32p to 32p + 31. Dividing by 159 lets TexelAtUv round back to exact
        // columns: for part 1, 36 / 159 maps back to column 36.
        const Texel left = TexelAtUv(strip, (32.0f * float(part) + 4.0f) / 159.0f, 0.5f);
        const Texel right = TexelAtUv(strip, (32.0f * float(part) + 28.0f) / 159.0f, 0.5f);
        EXPECT_EQ(left.r, right.r) << part;
        EXPECT_EQ(left.a, right.a) << part;
        EXPECT_GT(left.a, 100) << part;
    }
    // The buttons and the handle are round, clear in their corners.
    for (int part = 2; part < 5; ++part) {
        // Column 32p + 1 near the top must be fully clear, and the part's centre column at
        // mid-height must be nearly opaque.
        EXPECT_EQ(TexelAtUv(strip, (32.0f * float(part) + 1.0f) / 159.0f, 0.02f).a, 0) << part;
        EXPECT_GT(TexelAtUv(strip, (32.0f * float(part) + 16.0f) / 159.0f, 0.5f).a, 200) << part;
    }
}

}  // namespace
