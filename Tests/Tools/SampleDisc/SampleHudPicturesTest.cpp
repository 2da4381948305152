/*
 * Tests the sample disc's HUD pictures against the code that shows them. The first test builds
 * each course as a spline, places a HUD map over a parent item holding the map and marker images,
 * and moves the player along the course to see the marker land on the line drawn in the map
 * picture. The second checks the gauge's fill, the frame's clear text area, and that every flame
 * and sparkle frame is distinct. The third writes all pictures to a temporary folder and checks
 * each setting's file exists under the HUD folder.
 */
#include "Tools/SampleDisc/SampleHudPictures.h"

#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudMapSettings.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Menu/MenuImage.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/SampleDisc/SampleBiathlonLevel.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tests/Tools/SampleDisc/PictureTexels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Picture = SampleTextures::Picture;

// The HUD's map over a course with the images where the pictures want them: the marker,
// placed as in a race, must sit on the course's line drawn in the map picture; away from the
// course the picture is clear. The slope's lane and the biathlon's loop each have their map.
TEST(SampleHudPictures, TheMarkerRunsAlongTheCoursesLineDrawnInItsMap) {
    struct Case {
        const char* course;
        Picture map;
        std::vector<Vector3> points;
        // Texels off the course.
        int clear[2][2];
    };
    // Each case pairs a map picture with the points of its course and two texels that must stay
    // fully transparent.
    const Case cases[] = {
        {"slope", SampleHudPictures::Map(), SampleCourse::RaceLine(), {{10, 128}, {128, 250}}},
        {"biathlon", SampleHudPictures::BiathlonMap(), SampleBiathlonLevel::CourseNodes(), {{128, 128}, {4, 4}}},
    };
    for (const Case& c : cases) {
        const Picture& map = c.map;
        ASSERT_EQ(map.width, 256u);
        ASSERT_EQ(map.height, 256u);
        EditableSpline course(nullptr, false, Vector3(), Vector3(0.0f, 0.0f, 1.0f));
        for (unsigned int i = 0; i < c.points.size(); ++i) {
            // Each point first gets a node, inserted at index i - 1 (so -1 for the first), and
            // then its position.
            course.InsertNode(static_cast<int>(i) - 1);
            course.SetPoint(i, c.points[i]);
        }
        MenuItem item;
        // The map and marker images take the names and rectangles the pictures were drawn for, so
        // the marker's rectangle maps straight onto the map's texels.
        for (const auto& [name, rect] : {std::pair{"Map", SampleHudPictures::MAP_IMAGE_RECT},
                                         std::pair{"Player", SampleHudPictures::MARKER_IMAGE_RECT}}) {
            MenuImage* const image = new MenuImage();
            image->SetName(name);
            image->rect.rect = rect;
            item.AddChild(image);
        }
        HudMapSettings settings;
        HudMap hudMap(&item, "Map", false);
        hudMap.Init(&course, &settings, false);
        int onLine = 0;
        // Samples t = 0.05, 0.10, … 0.95: nineteen positions, kept off the spline's ends.
        for (float t = 0.05f; t < 0.96f; t += 0.05f) {
            // The 1.5 offset across keeps the player slightly off the spline, so the line drawn in
            // the picture must be wide enough to still catch the marker.
            hudMap.playerPosition = course.GetPosition(t) + Vector3(1.5f, 0.0f, 0.0f);
            hudMap.Update(0.02f);
            const FRect& marker = hudMap.playerItem->rect.rect;
            // The marker's centre less the map rectangle's corner gives the texel under it in the
            // 256 x 256 picture.
            const int x = static_cast<int>(marker.x + 0.5f * marker.width - SampleHudPictures::MAP_IMAGE_RECT.x);
            const int y = static_cast<int>(marker.y + 0.5f * marker.height - SampleHudPictures::MAP_IMAGE_RECT.y);
            ASSERT_GE(x, 0) << c.course;
            ASSERT_LT(x, 256) << c.course;
            const Texel texel = TexelAt(map, x, y);
            EXPECT_GT(texel.a, 200) << c.course << " " << t;
            // A sample is on the line only where the texel passes the blue-high, red-low test; the
            // opaque check above alone would also pass on the map's other drawn parts.
            onLine += texel.b > 150 && texel.r < 120 ? 1 : 0;
        }
        // At least 16 of the 19 samples must hit the line, which leaves room for a few that fall
        // at a bend.
        EXPECT_GE(onLine, 16) << c.course;
        for (const auto& [x, y] : c.clear) {
            EXPECT_EQ(TexelAt(map, x, y).a, 0) << c.course << " " << x << "," << y;
        }
    }
}

TEST(SampleHudPictures, TheGaugeFillsItsRectangleAndThePanelsPicturesDiffer) {
    const Picture gauge = SampleHudPictures::PanelGauge();
    const FRect& fill = SampleHudPictures::GAUGE_RECT;
    ASSERT_EQ(gauge.width, static_cast<std::uint32_t>(SampleHudPictures::PANEL_WIDTH));
    // Row 49 is sampled two texels outside each end of the gauge's rectangle (clear) and ten
    // inside (opaque).
    EXPECT_EQ(TexelAt(gauge, static_cast<int>(fill.x) - 2, 49).a, 0);
    EXPECT_EQ(TexelAt(gauge, static_cast<int>(fill.x) + 10, 49).a, 255);
    EXPECT_EQ(TexelAt(gauge, static_cast<int>(fill.x + fill.width) - 10, 49).a, 255);
    EXPECT_EQ(TexelAt(gauge, static_cast<int>(fill.x + fill.width) + 2, 49).a, 0);
    // Cold when empty, hot when full.
    EXPECT_GT(TexelAt(gauge, static_cast<int>(fill.x) + 10, 52).b, TexelAt(gauge, static_cast<int>(fill.x + fill.width) - 10, 52).b);
    // The text's place stays clear of the frame's lines.
    const Picture frame = SampleHudPictures::PanelFrame();
    const FRect& text = SampleHudPictures::TEXT_RECT;
    EXPECT_EQ(TexelAt(frame, static_cast<int>(text.x + 0.5f * text.width), static_cast<int>(text.y + 0.5f * text.height)).a, 0);

    // Whole RGBA buffers go into a set, so any two identical frames collapse into one and the
    // count below falls short.
    std::set<std::vector<std::uint8_t>> flames;
    for (int i = 0; i < SampleHudPictures::FLAME_COUNT; ++i) {
        const Picture flame = SampleHudPictures::Flame(i);
        EXPECT_GT(TexelAt(flame, 128, 126).a, 128) << i;
        EXPECT_EQ(TexelAt(flame, 128, 0).a, 0) << i;
        flames.insert(flame.rgba);
    }
    EXPECT_EQ(flames.size(), static_cast<std::size_t>(SampleHudPictures::FLAME_COUNT));
    std::set<std::vector<std::uint8_t>> sparkles;
    for (int i = 0; i < SampleHudPictures::SPARKLE_COUNT; ++i) {
        const Picture sparkle = SampleHudPictures::Sparkle(i);
        EXPECT_GT(TexelAt(sparkle, 16, 16).a, 240) << i;
        EXPECT_EQ(TexelAt(sparkle, 1, 1).a, 0) << i;
        sparkles.insert(sparkle.rgba);
    }
    EXPECT_EQ(sparkles.size(), static_cast<std::size_t>(SampleHudPictures::SPARKLE_COUNT));
}

TEST(SampleHudPictures, ThePicturesAreWrittenWhereTheSettingsNameThem) {
    TempFolder root;
    std::string error;
    // Write returns false on failure and leaves the reason in error, shown when the assertion
    // fails.
    ASSERT_TRUE(SampleHudPictures::Write(root.Path(), error)) << error;
    std::vector<std::string> settings = {SampleHudPictures::MAP_TEXTURE,       SampleHudPictures::BIATHLON_MAP_TEXTURE,
                                         SampleHudPictures::MARKER_TEXTURE,
                                         SampleHudPictures::PANEL_BACKGROUND,  SampleHudPictures::PANEL_FRAME,
                                         SampleHudPictures::PANEL_GAUGE,       SampleHudPictures::PREWIND_AREA,
                                         SampleHudPictures::PREWIND_DOT,       SampleHudPictures::PREWIND_SPOT,
                                         SampleHudPictures::PREWIND_HIGHLIGHT, SampleHudPictures::PREWIND_TARGET};
    // The numbered settings count from 1 to the count, while Flame and Sparkle take indices from
    // 0.
    for (int i = 1; i <= SampleHudPictures::FLAME_COUNT; ++i) {
        settings.push_back(SampleHudPictures::Numbered(SampleHudPictures::PANEL_FLAME, i));
    }
    for (int i = 1; i <= SampleHudPictures::SPARKLE_COUNT; ++i) {
        settings.push_back(SampleHudPictures::Numbered(SampleHudPictures::PANEL_SPARKLE, i));
    }
    for (const std::string& setting : settings) {
        const std::string file = SampleHudPictures::DiscFile(setting);
        // rfind with position 0 only matches at the start, so this checks the path begins with the
        // HUD folder.
        EXPECT_EQ(file.rfind("common/Hud/", 0), 0u) << setting;
        EXPECT_TRUE(std::filesystem::exists(root.Path() / file)) << file;
    }
    // The map where the HUD map looks for the event's.
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "common/Hud/Maps/map_SkiDownhill_1.tga"));
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "common/Hud/Maps/map_Biathlon_1.tga"));
}

}  // namespace
