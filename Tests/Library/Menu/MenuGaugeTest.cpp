/*
 * Tests MenuGauge's geometry without drawing, then its key parsing and factory names, and then
 * draws bars and markers to check their pixels. SetUpBar fixes a 100 x 40 bar over 64 x 32 texels
 * at value 70, from which every Split case is worked out. Split returns either the filled or the
 * empty rectangle together with its texel rectangle. MarkerRect places a marker by its anchor
 * along the same scaled length.
 */
#include "Library/Menu/MenuGauge.h"
#include "Library/Menu/MenuSlider.h"

#include "Library/Base/GenericFactory.h"
#include "Library/Graphics/Texture.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <cmath>
#include <memory>

namespace {

using menutest::ReadKeys;
using menutest::WidgetDrawTest;

// A tolerance of 1e-4 allows for fractional texel widths such as 44.8.
void ExpectRect(const FRect& got, const FRect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-4f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-4f) << what;
}

// A gauge of 100 x 40 design units over texels (0, 0, 64, 32), at 70 of 100.
MenuGauge::Direction SetUpBar(MenuGauge& gauge, MenuGauge::Direction direction) {
    gauge.rect.rect = FRect(0.0f, 0.0f, 100.0f, 40.0f);
    gauge.uvRect = FRect(0.0f, 0.0f, 64.0f, 32.0f);
    gauge.direction = direction;
    // 70 lies within the default range of 0 to 100, as the clamping test shows, so it is kept as
    // given.
    gauge.SetValue(70);
    return direction;
}

// Left fills from the right edge: the filled part starts at 100 - 70 = 30 and at texel 64 - 44.8 =
// 19.2. Falling bars mirror rising ones: the empty part is the whole bar and the filled part is
// the top 28 of 40.
TEST(MenuGaugeSplitTest, TheFilledPartGrowsInItsDirectionOverTheMatchingTexels) {
    struct Case {
        MenuGauge::Direction direction;
        FRect filled, filledTexels, empty, emptyTexels;
    };
    // Across: 70 of 100 units and 44.8 of 64 texels; up and down: 28 of 40 and 22.4 of 32.
    const Case cases[] = {
        {MenuGauge::DIRECTION_RIGHT, {0, 0, 70, 40}, {0, 0, 44.8f, 32}, {70, 0, 30, 40}, {44.8f, 0, 19.2f, 32}},
        {MenuGauge::DIRECTION_LEFT, {30, 0, 70, 40}, {19.2f, 0, 44.8f, 32}, {0, 0, 30, 40}, {0, 0, 19.2f, 32}},
        // Rising bars lay the whole filled bar down and cover the top with the empty one.
        {MenuGauge::DIRECTION_UP, {0, 0, 100, 40}, {0, 0, 64, 32}, {0, 0, 100, 12}, {0, 0, 64, 9.6f}},
        {MenuGauge::DIRECTION_DOWN, {0, 0, 100, 28}, {0, 0, 64, 22.4f}, {0, 0, 100, 40}, {0, 0, 64, 32}},
    };
    for (const Case& c : cases) {
        MenuGauge gauge;
        SetUpBar(gauge, c.direction);
        FRect part, texels;
        gauge.Split(true, part, texels);
        ExpectRect(part, c.filled, "filled");
        ExpectRect(texels, c.filledTexels, "filled texels");
        gauge.Split(false, part, texels);
        ExpectRect(part, c.empty, "empty");
        ExpectRect(texels, c.emptyTexels, "empty texels");
    }
}

// With the bar drawn from 10 to 90, value v maps to 10 + v * 80 / 100 units, giving 0 → 10, 50 →
// 50 and 100 → 90; texel widths scale by the same factor, 64 * length / 100.
TEST(MenuGaugeSplitTest, ABarDrawnBetweenTenAndNinetyMapsTheWholeRangeIntoThatStretch) {
    MenuGauge gauge;
    SetUpBar(gauge, MenuGauge::DIRECTION_RIGHT);
    gauge.barStartsAt = 10.0f;
    gauge.barEndsAt = 90.0f;
    struct Case {
        int value;
        float length;
    };
    const Case cases[] = {{0, 10.0f}, {50, 50.0f}, {100, 90.0f}};
    for (const Case& c : cases) {
        gauge.SetValue(c.value);
        FRect part, texels;
        gauge.Split(true, part, texels);
        EXPECT_FLOAT_EQ(part.width, c.length) << c.value;
        EXPECT_NEAR(texels.width, 64.0f * c.length / 100.0f, 1e-4f) << c.value;
    }
    // Without an end there is no remapping.
    gauge.barEndsAt = 0.0f;
    // A barEndsAt of 0 turns the remapping off, so value 0 gives width 0 rather than 10.
    gauge.SetValue(0);
    FRect part, texels;
    gauge.Split(true, part, texels);
    EXPECT_FLOAT_EQ(part.width, 0.0f);
}

// SetValue clamps to the bounds, 130 → 100 and -5 → 0.
TEST(MenuGaugeSplitTest, ValuesAreClampedAndABarWithoutARangeIsAStep) {
    MenuGauge gauge;
    SetUpBar(gauge, MenuGauge::DIRECTION_RIGHT);
    gauge.SetValue(130);
    EXPECT_EQ(gauge.GetValue(), 100);
    gauge.SetValue(-5);
    EXPECT_EQ(gauge.GetValue(), 0);

    // The bounds are set directly; the table expects the bar empty at -5 and full at 0.
    gauge.minValue = -10;
    gauge.maxValue = 0;
    struct Case {
        int value;
        float length;
    };
    const Case cases[] = {{-5, 0.0f}, {0, 100.0f}};
    for (const Case& c : cases) {
        gauge.SetValue(c.value);
        FRect part, texels;
        gauge.Split(true, part, texels);
        EXPECT_FLOAT_EQ(part.width, c.length) << c.value;
        // These checks guard against a division by the range producing an infinity or a NaN.
        EXPECT_TRUE(std::isfinite(texels.width)) << c.value;
        MenuGauge::Marker marker;
        marker.value = 0.5f;
        EXPECT_TRUE(std::isfinite(gauge.MarkerRect(marker).x)) << c.value;
    }
}

// The anchor (4, 2) is subtracted from the point a quarter along the bar: 25 for right, 75 for
// left (from the right end), y 30 for up (from the bottom of 40), and y 10 for down. The rect
// keeps the marker's 8 x 4 size.
TEST(MenuGaugeSplitTest, AMarkerHangsByItsAnchorOnItsShareOfTheBar) {
    struct Case {
        MenuGauge::Direction direction;
        Vector2 at;
    };
    // A quarter of 100 x 40 from where each direction starts.
    const Case cases[] = {{MenuGauge::DIRECTION_RIGHT, {25, 0}},
                          {MenuGauge::DIRECTION_LEFT, {75, 0}},
                          {MenuGauge::DIRECTION_UP, {0, 30}},
                          {MenuGauge::DIRECTION_DOWN, {0, 10}}};
    MenuGauge::Marker marker;
    marker.uvRect = FRect(0.0f, 0.0f, 8.0f, 4.0f);
    marker.anchor = Vector2(4.0f, 2.0f);
    marker.value = 0.25f;
    for (const Case& c : cases) {
        MenuGauge gauge;
        SetUpBar(gauge, c.direction);
        ExpectRect(gauge.MarkerRect(marker), FRect(c.at.x - 4.0f, c.at.y - 2.0f, 8.0f, 4.0f), "marker");
    }
    // On a remapped bar the marker follows the bar graphic: a quarter lies at 10 + 20.
    MenuGauge remapped;
    SetUpBar(remapped, MenuGauge::DIRECTION_RIGHT);
    remapped.barStartsAt = 10.0f;
    remapped.barEndsAt = 90.0f;
    EXPECT_FLOAT_EQ(remapped.MarkerRect(marker).x, 30.0f - 4.0f);
}

// Direction 1 is read as DIRECTION_LEFT, and Min/Max of 5 to 50 clamp the default 70 to 50. Marker
// keys count from 1, so MarkerTexture2 fills markers[1] and markers[0] has no texture.
TEST(MenuGaugeSplitTest, FilesSetTheBarAndItsMarkersWithinBounds) {
    MenuGauge gauge;
    ReadKeys(gauge, {{"Texture", "<CP>\\red.tga"},
                     {"FilledTexture", "<CP>\\green.tga"},
                     {"UVRect", "1,2,30,40"},
                     {"Direction", "1"},
                     {"Min", "5"},
                     {"Max", "50"},
                     {"BarStartsAt", "2"},
                     {"BarEndsAt", "48"},
                     {"MarkerCount", "2"},
                     {"MarkerTexture2", "<CP>\\red.tga"},
                     {"MarkerAnchor2", "3,4"},
                     {"MarkerValue2", "0.5"}});
    EXPECT_STREQ(gauge.textureName.c_str(), "<CP>\\red.tga");
    EXPECT_STREQ(gauge.filledName.c_str(), "<CP>\\green.tga");
    EXPECT_EQ(gauge.direction, MenuGauge::DIRECTION_LEFT);
    EXPECT_EQ(gauge.minValue, 5);
    EXPECT_EQ(gauge.maxValue, 50);
    // The default 70 is held within the new bounds.
    EXPECT_EQ(gauge.GetValue(), 50);
    EXPECT_FLOAT_EQ(gauge.uvRect.width, 30.0f);
    ASSERT_EQ(gauge.GetMarkerCount(), 2);
    EXPECT_TRUE(gauge.markers[0].textureName.IsEmpty());
    EXPECT_STREQ(gauge.markers[1].textureName.c_str(), "<CP>\\red.tga");
    EXPECT_FLOAT_EQ(gauge.markers[1].anchor.y, 4.0f);
    EXPECT_FLOAT_EQ(gauge.markers[1].value, 0.5f);

    // A direction outside the four and a marker list beyond any bar's are not taken.
    ReadKeys(gauge, {{"Direction", "7"}, {"MarkerCount", "100000"}});
    // The rejected keys leave the earlier direction and marker count in place.
    EXPECT_EQ(gauge.direction, MenuGauge::DIRECTION_LEFT);
    EXPECT_EQ(gauge.GetMarkerCount(), 2);
    gauge.ClearMarkers();
    EXPECT_EQ(gauge.GetMarkerCount(), 0);
}

// Both classes come out of the MenuItem factory as their real types and are also known to the
// Object factory.
TEST(MenuGaugeSplitTest, GaugesAndSlidersAreMadeByClassName) {
    MenuItem::Register();
    std::unique_ptr<MenuItem> gauge(GenericFactory<MenuItem>::Instance()->Create("MenuGauge", true));
    EXPECT_NE(dynamic_cast<MenuGauge*>(gauge.get()), nullptr);
    std::unique_ptr<MenuItem> slider(GenericFactory<MenuItem>::Instance()->Create("MenuSlider", true));
    EXPECT_NE(dynamic_cast<MenuSlider*>(slider.get()), nullptr);
    for (const char* name : {"MenuGauge", "MenuSlider"}) {
        EXPECT_TRUE(GenericFactory<Object>::Instance()->IsRegistered(name)) << name;
    }
}

// Bars drawn on the headless device: red empty, green filled.
class MenuGaugeDrawTest : public WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Adds an 8 x 8 white picture named white.tga, used as a marker texture.
        PutPicture("white.tga", Solid(8, 8, WHITE), 8, 8);
    }

    static void MakeBar(MenuGauge& gauge, const char* direction) {
        ReadKeys(gauge, {{"Texture", "<CP>\\red.tga"}, {"FilledTexture", "<CP>\\green.tga"}, {"Direction", direction},
                         {"Size", "100,100,100,40"}});
        gauge.LoadAssets();
        gauge.SetValue(70);
    }

    static constexpr FRect AREA = FRect(100.0f, 100.0f, 100.0f, 40.0f);
};

// The right bar fills 70 of 100 pixels, so x 165 is green, 175 is red and 205 is past the bar. No
// UVRect was read, so uvRect takes the 8 x 8 size of the filled texture.
TEST_F(MenuGaugeDrawTest, ABarFillsFromItsStartAndTakesTheFilledTexturesSizeWhenItHasNone) {
    MenuGauge right;
    MakeBar(right, "0");
    Draw(right, AREA);
    ExpectPixel(165, 120, {0, 255, 0});
    ExpectPixel(175, 120, {255, 0, 0});
    ExpectPixel(205, 120, BLUE_BACKGROUND);
    EXPECT_FLOAT_EQ(right.uvRect.width, 8.0f);
    EXPECT_FLOAT_EQ(right.uvRect.height, 8.0f);

    MenuGauge up;
    MakeBar(up, "2");
    Draw(up, AREA);
    // The top 12 of 40 are still empty.
    ExpectPixel(150, 105, {255, 0, 0});
    ExpectPixel(150, 115, {0, 255, 0});
    ExpectPixel(150, 135, {0, 255, 0});
}

// Marker 1 is 4 wide with anchor x 2 and sits 0.3 along the bar, covering 100 + 30 - 2 = 128 to
// 132. So 130 is white, while 126 and 134 stay green inside the filled 70.
TEST_F(MenuGaugeDrawTest, MarkersAreDrawnOverTheBarAndNeedOnlyTheirOwnTexture) {
    MenuGauge gauge;
    MakeBar(gauge, "0");
    ReadKeys(gauge, {{"MarkerCount", "2"},
                     {"MarkerTexture1", "<CP>\\white.tga"},
                     {"MarkerTextureRect1", "0,0,4,40"},
                     {"MarkerAnchor1", "2,0"},
                     {"MarkerValue1", "0.3"}});
    gauge.LoadAssets();
    // The three draws are the empty bar, the filled bar and marker 1; marker 2 has no texture.
    EXPECT_EQ(CountDraws(gauge, AREA), 3u);
    ExpectPixel(130, 120, {255, 255, 255});
    ExpectPixel(126, 120, {0, 255, 0});
    ExpectPixel(134, 120, {0, 255, 0});

    // Without its filled texture the bar is not drawn, the marker is; the marker without a
    // texture is skipped.
    gauge.filledName = "";
    // Assets are loaded again so that the cleared name takes effect.
    gauge.LoadAssets();
    EXPECT_EQ(CountDraws(gauge, AREA), 1u);
}

}  // namespace
