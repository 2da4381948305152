/*
 * Checks the sample disc's generated menu art and menu curves. The theme tests draw every sheet in
 * every theme with SampleMenuTheme::Draw and probe single texels through TexelAt: two corners, the
 * face centre, rows near the top and bottom, and the border column. They then scan for stray
 * texels outside the two frames, compare face colours across themes, read the TGA headers that
 * SampleMenuTheme::Write puts in a temporary folder, and sample the contact sheet. The curve
 * fixture writes the global settings, parses them into the MenuHelper through the persistent cast
 * "Global", and evaluates the resulting splines at fixed points and across the whole range from -1
 * to 1.
 */
#include "Tools/SampleDisc/SampleGlobalSettings.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"

#include "Library/Debug/Debug.h"
#include "Library/File/MemFile.h"
#include "Library/Main/Cast.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Serialization/AsciiSerializer.h"

#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/SampleDisc/PictureTexels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Picture = SampleMenuTheme::Picture;
using Sheet = SampleMenuTheme::Sheet;
using Frame = SampleMenuTheme::Frame;

// Half-open test: a frame at x = 10 with width 20 holds columns 10 to 29, so column 30, the first
// past its right edge, is outside.
bool Inside(const Frame& frame, std::uint32_t x, std::uint32_t y) {
    return x >= frame.x && y >= frame.y && x < frame.x + frame.width && y < frame.y + frame.height;
}

// What makes a frame a clean, readable tile: rounded corners, an opaque face light enough for
// the black captions, lighter at the top than at the bottom, and a clear border darker than the
// face. Buttons are opaque; a panel lets a little of the screen behind it through.
void ExpectTile(const Picture& picture, const Frame& frame, int faceAlpha, const std::string& what) {
    // The centre is taken at the integer middle; for an odd width such as 41 it lands on column x
    // + 20, the exact centre.
    const std::uint32_t midX = frame.x + frame.width / 2;
    const std::uint32_t midY = frame.y + frame.height / 2;
    const Texel centre = TexelAt(picture, midX, midY);
    // Only the top-left and bottom-right corners are probed; both must be fully clear.
    EXPECT_EQ(TexelAt(picture, frame.x, frame.y).a, 0) << what << ": a rounded corner";
    EXPECT_EQ(TexelAt(picture, frame.x + frame.width - 1, frame.y + frame.height - 1).a, 0) << what;
    EXPECT_EQ(centre.a, faceAlpha) << what;
    // The face must beat three times 170 in brightness, so a clear or dark centre fails here even
    // when the alpha check passed.
    EXPECT_GT(centre.Brightness(), 3 * 170) << what << ": black text must read on the face";
    // Both gradient samples sit six rows in from their edge: the bottom row is height - 1, so
    // height - 7 is six above it. They lie on the centre column, away from the rounded corners.
    const Texel top = TexelAt(picture, midX, frame.y + 6);
    const Texel bottom = TexelAt(picture, midX, frame.y + frame.height - 7);
    EXPECT_GT(top.Brightness(), bottom.Brightness()) << what << ": the gradient";
    // The border is sampled one column in from the left edge at mid-height, where no corner
    // rounding reaches.
    const Texel edge = TexelAt(picture, frame.x + 1, midY);
    EXPECT_GT(edge.a, 200) << what;
    // Adding 150 to the edge brightness must still leave it below the centre, so the border is at
    // least 151 darker than the face.
    EXPECT_LT(edge.Brightness() + 150, centre.Brightness()) << what << ": the border";
}

// The texel checks below run once for each pair of theme and sheet. The size asserts stop the test
// before any texel outside the picture is read.
TEST(SampleMenuTheme, EveryTextureHoldsCleanTilesAtItsFramesAndNothingElse) {
    for (const char* theme : SampleMenuTheme::THEMES) {
        for (const Sheet& sheet : SampleMenuTheme::SHEETS) {
            const std::string what = SampleMenuTheme::PathOf(sheet, theme);
            const Picture picture = SampleMenuTheme::Draw(sheet, theme);
            ASSERT_EQ(picture.width, sheet.width) << what;
            ASSERT_EQ(picture.height, sheet.height) << what;
            // Panels are drawn partly see-through at 230; every other look is expected at the full
            // 255.
            const int faceAlpha = sheet.look == SampleMenuTheme::Look::PANEL ? 230 : 255;
            ExpectTile(picture, sheet.normal, faceAlpha, what + " normal");
            ExpectTile(picture, sheet.highlighted, faceAlpha, what + " highlighted");
            // The highlighted look tells itself apart by its border.
            const Texel normalEdge = TexelAt(picture, sheet.normal.x + 1, sheet.normal.y + sheet.normal.height / 2);
            const Texel highEdge =
                TexelAt(picture, sheet.highlighted.x + 1, sheet.highlighted.y + sheet.highlighted.height / 2);
            if (sheet.look != SampleMenuTheme::Look::PANEL) {
                // Only red and blue are compared: the summed distance between the two borders must
                // exceed 100. Panels are exempt from this check.
                EXPECT_GT(std::abs(normalEdge.r - highEdge.r) + std::abs(normalEdge.b - highEdge.b), 100) << what;
            }
            // Around the frames the texture is empty, so nothing bleeds into a frame's edge.
            for (std::uint32_t y = 0; y < picture.height; y += 3) {
                for (std::uint32_t x = 0; x < picture.width; x += 3) {
                    if (!Inside(sheet.normal, x, y) && !Inside(sheet.highlighted, x, y)) {
                        ASSERT_EQ(TexelAt(picture, x, y).a, 0) << what << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// The face colour is read on the centre column, eight rows above the bottom of the normal frame of
// SHEETS[2], low in the gradient, and compared as an r, g, b triple.
TEST(SampleMenuTheme, EachThemeHasItsOwnColourAndAnUnknownOneIsBlue) {
    const Sheet& big = SampleMenuTheme::SHEETS[2];
    const auto faceOf = [&](const char* theme) {
        const Picture picture = SampleMenuTheme::Draw(big, theme);
        const Texel texel = TexelAt(picture, big.normal.x + big.normal.width / 2, big.normal.y + big.normal.height - 8);
        return std::vector<int>{texel.r, texel.g, texel.b};
    };
    // Each unordered pair of themes is compared once: n themes give n(n - 1)/2 pairs, so 4 themes
    // would give 6.
    for (int a = 0; a < SampleMenuTheme::THEME_COUNT; ++a) {
        for (int b = a + 1; b < SampleMenuTheme::THEME_COUNT; ++b) {
            EXPECT_NE(faceOf(SampleMenuTheme::THEMES[a]), faceOf(SampleMenuTheme::THEMES[b]))
                << SampleMenuTheme::THEMES[a] << " " << SampleMenuTheme::THEMES[b];
        }
    }
    // The test treats "grey" as a name outside THEMES. Drawing it must give exactly the face of
    // "blue", so an unknown name falls back to the blue theme.
    EXPECT_EQ(faceOf("grey"), faceOf("blue"));
}

TEST(SampleMenuTheme, WritesEveryTextureOfEveryThemeAsATga) {
    TempFolder disc;
    std::string error;
    // Every texture is written into a fresh temporary folder. Each file is then found with the
    // same PathOf used for drawing, so the two must agree.
    ASSERT_TRUE(SampleMenuTheme::Write(disc.Path(), error)) << error;
    for (const char* theme : SampleMenuTheme::THEMES) {
        for (const Sheet& sheet : SampleMenuTheme::SHEETS) {
            const std::string path = SampleMenuTheme::PathOf(sheet, theme);
            std::ifstream in(disc.Path() / path, std::ios::binary);
            std::uint8_t header[18] = {};
            in.read(reinterpret_cast<char*>(header), sizeof(header));
            // A missing or short file yields fewer than 18 bytes, so this check fails before the
            // header bytes, which start zeroed, are judged.
            ASSERT_EQ(in.gcount(), 18) << path;
            // In the TGA header, byte 2 is the image type, and 10 means run-length-encoded
            // true-colour. Bytes 12 to 15 hold the width and height as little-endian 16-bit
            // values, and byte 16 holds the bits per pixel.
            EXPECT_EQ(header[2], 10) << path;
            // For example, a width of 256 is stored as the bytes 0 and 1, and 0 | 1 << 8 gives 256
            // again.
            EXPECT_EQ(header[12] | header[13] << 8, static_cast<int>(sheet.width)) << path;
            EXPECT_EQ(header[14] | header[15] << 8, static_cast<int>(sheet.height)) << path;
            EXPECT_EQ(header[16], 32) << path;
        }
    }
}

TEST(SampleMenuTheme, TheContactSheetShowsTheTexturesOnAnOpaqueBackdrop) {
    const Picture sheet = SampleMenuTheme::ContactSheet();
    ASSERT_GT(sheet.width, 0u);
    ASSERT_GT(sheet.height, 0u);
    // Four bytes per texel: a 300 by 200 sheet must hold exactly 240000 bytes.
    ASSERT_EQ(sheet.rgba.size(), std::size_t{sheet.width} * sheet.height * 4);
    int light = 0;
    // Every fourth texel in each direction is visited and must be fully opaque.
    for (std::uint32_t y = 0; y < sheet.height; y += 4) {
        for (std::uint32_t x = 0; x < sheet.width; x += 4) {
            const Texel texel = TexelAt(sheet, x, y);
            ASSERT_EQ(texel.a, 255);
            light += texel.Brightness() > 3 * 170 ? 1 : 0;
        }
    }
    // A good part of it is the tiles' light faces.
    EXPECT_GT(light, static_cast<int>(sheet.width * sheet.height / 16 / 10));
}

// The global settings as the program reads them at start-up: the helper's curves come from
// its member of the cast "Global". The builder takes the helper up and down itself, so the test
// starts it only once the settings are written.
class SampleMenuCurvesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Clears the cast before the helper exits, reversing the order in which the test took them
        // up (Init, then AddMember).
        global.Clear(false);
        helper->Exit();
    }

    // Evaluates the helper's spline for the given function at u. The fixture member of this name
    // hides the free TexelAt inside these tests, and it takes u second.
    float TexelAt(MenuHelper::SplineFunction function, float u) { return helper->Evaluate(u, function); }

    // The fixture keeps the pointer that MenuHelper::Instance() returns; TearDown calls Exit on
    // it.
    MenuHelper* const helper = MenuHelper::Instance();
    // The settings are parsed into this cast. Its only member is the helper, added under
    // SampleGlobalSettings::MENU_HELPER_MEMBER.
    Cast global{"Global", "", Cast::GROUP_PERSISTENT};
};

TEST_F(SampleMenuCurvesTest, TheGlobalSettingsGiveTheMenuCurvesTheirShapes) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleGlobalSettings::Write(disc.Path(), error)) << error;
    // Init runs only after the settings are written and before the helper joins the cast.
    helper->Init();
    global.AddMember(helper, SampleGlobalSettings::MENU_HELPER_MEMBER, false, false);
    std::ifstream in(disc.Path() / SampleGlobalSettings::SETTINGS_FILE, std::ios::binary);
    // The whole file is read into text, which stays in scope for the rest of the test; the memory
    // file is opened over its buffer.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr);
    // The warning counter is read before parsing and compared after it, so any warning raised
    // while reading the settings fails the test.
    const int warnings = Debug::Instance()->GetWarningCount();
    AsciiSerializer::ParseFile(&file, &global, nullptr);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);

    // Each case is a curve, an input u and the value expected there within 1e-4.
    struct Case {
        MenuHelper::SplineFunction function;
        float u;
        float value;
    };
    const Case cases[] = {
        // The way in starts far off, the way out ends far off on the other side.
        {MenuHelper::SKI_MOVE_X, -1.0f, 1.0f},
        {MenuHelper::SKI_MOVE_X, 1.0f, -1.0f},
        {MenuHelper::SKI_MOVE_Y, -1.0f, 0.0f},
        {MenuHelper::SKI_MOVE_ANGLE, -1.0f, 1.0f},
        {MenuHelper::BLOB_SCALE, -1.0f, 0.0f},
        {MenuHelper::BLOB_SCALE, -0.45f, 1.15f},
        {MenuHelper::BLOB_SCALE, 1.0f, 0.0f},
        {MenuHelper::HUD_Y, -1.0f, 20.0f},
        {MenuHelper::HUD_Y, 1.0f, -18.0f},
        {MenuHelper::HUD_SCALE, -0.8f, 1.2f},
        {MenuHelper::TEXT_SCALE, 1.0f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TexelAt(c.function, c.u), c.value, 1e-4f) << MenuHelper::NAMES[c.function] << " at " << c.u;
    }
    // At rest (u = 0) an item is in place, unturned, unscaled and opaque; the alphas are 0 at
    // both ends; between the key points no curve leaves their range.
    for (const SampleMenuCurves::Curve& curve : SampleMenuCurves::Curves()) {
        const auto function = static_cast<MenuHelper::SplineFunction>(curve.function);
        const char* const name = MenuHelper::NAMES[function];
        const std::string key(name);
        const bool isAlpha = key.find("Alpha") != std::string::npos;
        const bool isScale = key.find("Scale") != std::string::npos;
        // HUD_Y is left out of the rest check; the table above pins it only at -1 and 1.
        if (function != MenuHelper::HUD_Y) {
            // Curves whose names hold "Alpha" or "Scale" rest at 1, and every other curve rests at
            // 0.
            EXPECT_NEAR(TexelAt(function, 0.0f), isAlpha || isScale ? 1.0f : 0.0f, 1e-4f) << name;
        }
        if (isAlpha) {
            EXPECT_NEAR(TexelAt(function, -1.0f), 0.0f, 1e-4f) << name;
            EXPECT_NEAR(TexelAt(function, 1.0f), 0.0f, 1e-4f) << name;
        }
        // The lowest and highest key values bound the curve. The first key seeds both, so a
        // single-key curve gives a range of one value.
        float lowest = curve.keypoints.front().y;
        float highest = lowest;
        for (const Vector2& point : curve.keypoints) {
            lowest = std::min(lowest, point.y);
            highest = std::max(highest, point.y);
        }
        // There are 81 evenly spaced inputs: step 0 gives -1, step 40 gives 0, and step 80 gives
        // -1 + 0.025 × 80 = 1. Any overshoot past the key range by more than 1e-4 fails.
        for (int step = 0; step <= 80; ++step) {
            const float value = TexelAt(function, -1.0f + 0.025f * static_cast<float>(step));
            EXPECT_GE(value, lowest - 1e-4f) << name << " " << step;
            EXPECT_LE(value, highest + 1e-4f) << name << " " << step;
        }
    }
}

}  // namespace
