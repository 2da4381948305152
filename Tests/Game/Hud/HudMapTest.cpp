#include "Game/Hud/HudMap.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Hud/HudMapSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Main/Cast.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float MARKER = 0.075f * 256.0f;

// A spline through the points, as a course element keeps one.
std::unique_ptr<EditableSpline> Course(const std::vector<Vector3>& points) {
    auto spline = std::make_unique<EditableSpline>(nullptr, false, Vector3(), Vector3(0.0f, 0.0f, 1.0f));
    spline->Clear();
    for (unsigned int i = 0; i < points.size(); ++i) {
        spline->InsertNode(static_cast<int>(i) - 1);
        spline->SetPoint(i, points[i]);
    }
    return spline;
}

// The corresponding point of the course turned a quarter to the east: north (-z) becomes
// east (+x).
Vector3 TurnedEast(const Vector3& p) {
    return Vector3(-p.z, p.y, p.x);
}

MenuImage* AddImage(MenuItem& parent, const char* name, const FRect& rect) {
    MenuImage* const image = new MenuImage();
    image->SetName(name);
    image->rect.rect = rect;
    image->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    parent.AddChild(image);
    return image;
}

// The "Map" item with its map and player images, as the HUD menu gives it.
class HudMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        item.SetName("Map");
        map = AddImage(item, "Map|Map", FRect(-256.0f, 0.0f, 256.0f, 256.0f));
        player = AddImage(item, "Map|Player", FRect(0.0f, 0.0f, 19.2f, 19.2f));
    }

    // The marker's centre for a player at the position.
    static Vector2 MarkerAt(HudMap& hudMap, const Vector3& position) {
        hudMap.playerPosition = position;
        hudMap.Update(0.02f);
        const FRect& r = hudMap.playerItem->rect.rect;
        EXPECT_FLOAT_EQ(r.width, MARKER);
        EXPECT_FLOAT_EQ(r.height, MARKER);
        return Vector2(r.x + 0.5f * r.width, r.y + 0.5f * r.height);
    }

    MenuItem item;
    MenuImage* map = nullptr;
    MenuImage* player = nullptr;
    HudMapSettings settings;
};

// North along -z with a bend to the east early and to the west late: its nodes span a
// square of 100 units.
const std::vector<Vector3> NORTHWARD = {Vector3(0, 0, 0), Vector3(50, 3, -25), Vector3(-50, 6, -75), Vector3(0, 9, -100)};

TEST_F(HudMapTest, ASquareCourseFillsTheMapsSquareFromStartAtTheBottomToFinishAtTheTop) {
    auto course = Course(NORTHWARD);
    HudMap hudMap(&item, "Map", false);
    hudMap.Init(course.get(), &settings, false);
    ASSERT_TRUE(hudMap.initialized);
    // The square is 0.8 of the 256-unit map, a tenth of it left free at the right and top.
    const struct {
        Vector3 at;
        Vector2 marker;
    } cases[] = {
        {NORTHWARD[0], Vector2(-128.0f, 230.4f)},
        {NORTHWARD[1], Vector2(-230.4f, 179.2f)},
        {NORTHWARD[2], Vector2(-25.6f, 76.8f)},
        {NORTHWARD[3], Vector2(-128.0f, 25.6f)},
    };
    for (const auto& c : cases) {
        const Vector2 marker = MarkerAt(hudMap, c.at);
        // The nearest point of the curve is found to within a fraction of a unit.
        EXPECT_NEAR(marker.x, c.marker.x, 1.0f) << c.at.z;
        EXPECT_NEAR(marker.y, c.marker.y, 1.0f) << c.at.z;
    }
    // Set up again, as for a restarted race, the map puts the marker where it did.
    hudMap.Init(course.get(), &settings, false);
    const Vector2 again = MarkerAt(hudMap, NORTHWARD[0]);
    EXPECT_NEAR(again.x, -128.0f, 1.0f);
    EXPECT_NEAR(again.y, 230.4f, 1.0f);
    // A rider off the course is shown on it, inside the square.
    for (float z = 20.0f; z >= -120.0f; z -= 5.0f) {
        const Vector2 marker = MarkerAt(hudMap, Vector3(z * 0.7f, 0.0f, z));
        EXPECT_GE(marker.x, -25.6f - 204.8f - 8.0f) << z;
        EXPECT_LE(marker.x, -25.6f + 8.0f) << z;
        EXPECT_GE(marker.y, 25.6f - 0.01f) << z;
        EXPECT_LE(marker.y, 230.4f + 0.01f) << z;
    }
}

TEST_F(HudMapTest, CoursesRunningNorthAndEastLookTheSameOnTheMap) {
    auto north = Course(NORTHWARD);
    std::vector<Vector3> eastward;
    for (const Vector3& p : NORTHWARD) {
        eastward.push_back(TurnedEast(p) + Vector3(300.0f, 0.0f, -40.0f));
    }
    auto east = Course(eastward);
    HudMap northMap(&item, "Map", false);
    northMap.Init(north.get(), &settings, false);
    MenuItem otherItem;
    AddImage(otherItem, "Map", FRect(-256.0f, 0.0f, 256.0f, 256.0f));
    AddImage(otherItem, "Player", FRect(0.0f, 0.0f, 19.2f, 19.2f));
    HudMap eastMap(&otherItem, "Map", false);
    eastMap.Init(east.get(), &settings, false);
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        const Vector2 a = MarkerAt(northMap, north->GetPosition(t));
        const Vector2 b = MarkerAt(eastMap, east->GetPosition(t));
        EXPECT_NEAR(a.x, b.x, 0.05f) << t;
        EXPECT_NEAR(a.y, b.y, 0.05f) << t;
    }
}

TEST_F(HudMapTest, TheSettingsScaleTheCourseInsideItsSquareAndALongCourseKeepsItsShape) {
    // Twice as long as wide: it fills the square's height and half its width.
    auto course = Course({Vector3(0, 0, 0), Vector3(50, 0, -100), Vector3(0, 0, -200)});
    HudMap hudMap(&item, "Map", false);
    hudMap.Init(course.get(), &settings, false);
    EXPECT_FLOAT_EQ(hudMap.ratio.x, 0.25f);
    EXPECT_FLOAT_EQ(hudMap.ratio.z, 1.0f);
    Vector2 start = MarkerAt(hudMap, Vector3(0, 0, 0));
    EXPECT_NEAR(start.x, -25.6f, 0.1f);
    EXPECT_NEAR(start.y, 230.4f, 0.1f);
    const Vector2 bend = MarkerAt(hudMap, Vector3(50, 0, -100));
    EXPECT_NEAR(bend.x, -25.6f - 51.2f, 1.0f);
    EXPECT_NEAR(bend.y, 128.0f, 1.0f);
    settings.scale = Vector2(0.5f, 0.5f);
    start = MarkerAt(hudMap, Vector3(0, 0, 0));
    EXPECT_NEAR(start.x, -25.6f, 0.1f);
    EXPECT_NEAR(start.y, 25.6f + 102.4f, 0.1f);
    // Without settings the map keeps its full size.
    hudMap.settings = nullptr;
    start = MarkerAt(hudMap, Vector3(0, 0, 0));
    EXPECT_NEAR(start.y, 230.4f, 0.1f);
}

TEST_F(HudMapTest, WithoutACourseTheMapStaysUninitialisedAndTheMarkerWhereItWas) {
    HudMap hudMap(&item, "Map", false);
    hudMap.Init(nullptr, &settings, false);
    EXPECT_FALSE(hudMap.initialized);
    auto single = Course({Vector3(5, 0, 5)});
    hudMap.Init(single.get(), &settings, false);
    EXPECT_FALSE(hudMap.initialized);
    hudMap.playerPosition = Vector3(5, 0, 5);
    hudMap.Update(0.02f);
    EXPECT_EQ(player->rect.rect.x, 0.0f);
    EXPECT_EQ(player->rect.rect.width, 19.2f);
    // A course that ends where it starts has no heading, and one that stays on one spot no
    // size to fit: both still give a marker, the spot's in the middle of the square.
    auto loop = Course({Vector3(0, 0, 0), Vector3(20, 0, -20), Vector3(0, 0, 0)});
    hudMap.Init(loop.get(), &settings, false);
    Vector2 marker = MarkerAt(hudMap, Vector3(7, 0, -7));
    EXPECT_TRUE(std::isfinite(marker.x) && std::isfinite(marker.y));
    auto spot = Course({Vector3(3, 1, 3), Vector3(3, 2, 3)});
    hudMap.Init(spot.get(), &settings, false);
    marker = MarkerAt(hudMap, Vector3(7, 0, -7));
    EXPECT_NEAR(marker.x, -128.0f, 0.01f);
    EXPECT_NEAR(marker.y, 128.0f, 0.01f);
}

TEST_F(HudMapTest, InTheMiddleTheImagesHangFromTheRightEdgesMiddle) {
    // Twice as wide as long.
    auto course = Course({Vector3(0, 0, 0), Vector3(100, 0, -25), Vector3(0, 0, -50)});
    player->rect.rect.x = 4.0f;
    HudMap hudMap(&item, "Map", false);
    hudMap.Init(course.get(), &settings, true);
    EXPECT_FLOAT_EQ(hudMap.ratio.z, 0.5f);
    for (const MenuImage* image : {map, player}) {
        EXPECT_EQ(image->alignment.anchor, Align2d::ANCHOR_MIDDLE_RIGHT);
        EXPECT_FLOAT_EQ(image->rect.rect.y, -64.0f);
    }
    EXPECT_FLOAT_EQ(hudMap.playerItemOffset.x, 4.0f);
    EXPECT_FLOAT_EQ(hudMap.playerItemOffset.y, -64.0f);
    const Vector2 start = MarkerAt(hudMap, Vector3(0, 0, 0));
    EXPECT_NEAR(start.y, 25.6f + 102.4f - 64.0f, 0.01f);
    hudMap.Init(course.get(), &settings, false);
    EXPECT_EQ(map->alignment.anchor, Align2d::ANCHOR_TOP_RIGHT);
    EXPECT_FLOAT_EQ(map->rect.rect.y, 0.0f);
}

TEST_F(HudMapTest, MarkersAreKept) {
    HudMap hudMap(&item, "Map", false);
    hudMap.AddMarker(Vector3(1, 2, 3), Color::RED);
    hudMap.AddMarker(Vector3(4, 5, 6), Color::BLUE);
    ASSERT_EQ(hudMap.markers.size(), 2u);
    EXPECT_EQ(hudMap.markers[1].position.z, 6.0f);
    EXPECT_EQ(hudMap.markers[1].color.blue, 1.0f);
}

TEST_F(HudMapTest, AMapWithoutItsImagesIsInertAndReported) {
    MenuItem bare;
    const int warnings = Debug::Instance()->GetWarningCount();
    HudMap hudMap(&bare, "Map", false);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
    auto course = Course(NORTHWARD);
    hudMap.Init(course.get(), &settings, true);
    hudMap.playerPosition = Vector3(0, 0, -50);
    hudMap.Update(0.02f);
    EXPECT_EQ(hudMap.playerItem, nullptr);
}

// The event's map picture on the disc.
class HudMapPictureTest : public menutest::WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        item.SetName("Map");
        AddImage(item, "Map|Map", FRect(-256.0f, 0.0f, 256.0f, 256.0f));
        AddImage(item, "Map|Player", FRect(0.0f, 0.0f, 19.2f, 19.2f));
        EventLogic::Instance()->Init();
    }

    void TearDown() override {
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        WidgetDrawTest::TearDown();
    }

    MenuImage* Image(const char* name) const { return static_cast<MenuImage*>(item.GetChild(name)); }

    MenuItem item;
};

TEST_F(HudMapPictureTest, TheCurrentEventsMapIsShownWithTheMarkerAndWithoutOneTheMarkerHides) {
    PutPicture("Hud/Maps/map_SkiSlalom_2.tga", Solid(8, 8, GREEN), 8, 8);
    EventLogic* const events = EventLogic::Instance();
    events->SetCurrentEvent(events->FindEvent(SKIING_SLALOM, "SnowboardSlalom", 2));
    ASSERT_NE(events->GetCurrentEvent(), nullptr);
    {
        HudMap hudMap(&item, "Map", false);
        EXPECT_TRUE(Image("Player")->GetBoolState(MenuItem::STATE_VISIBLE));
        ASSERT_NE(Image("Map")->GetTexture(), nullptr);
        EXPECT_EQ(Image("Map")->GetTexture()->GetWidth(), 8);
        EXPECT_NE(std::string(Image("Map")->frames[0].textureName.c_str()).find("map_SkiSlalom_2.tga"),
                  std::string::npos);
    }
    for (DisciplineEvent* event : {events->FindEvent(SKIING_SLALOM, "SkiSlalom", 1), static_cast<DisciplineEvent*>(nullptr)}) {
        events->SetCurrentEvent(event);
        Image("Map")->SetEmptyTexture(0);
        HudMap hudMap(&item, "Map", false);
        EXPECT_FALSE(Image("Player")->GetBoolState(MenuItem::STATE_VISIBLE));
        EXPECT_EQ(Image("Map")->GetTexture(), nullptr);
    }
}

TEST(HudMapSettings, TheScaleGoesThroughTheSettingsFileAndANumberThatIsNoneIsRefused) {
    HudMapSettings written;
    written.SetName("HudMapSettings");
    written.scale = Vector2(0.75f, 1.25f);
    TextSettingsWriter writer;
    writer.AddObject(&written, false);
    const std::string text = writer.GetText();
    EXPECT_NE(text.find("HudMap"), std::string::npos);
    EXPECT_NE(text.find("ScaleFactorX"), std::string::npos);
    EXPECT_NE(text.find("ScaleFactorY"), std::string::npos);

    HudMapSettings read;
    Cast cast{"Skiing", "", Cast::GROUP_PERSISTENT};
    cast.AddMember(&read, "HudMapSettings", false, false);
    FileTestDisc disc;
    disc.Write("settings/skiing.txt", text);
    AsciiSerializer::ParseFile("settings/skiing.txt", &cast, nullptr);
    EXPECT_FLOAT_EQ(read.scale.x, 0.75f);
    EXPECT_FLOAT_EQ(read.scale.y, 1.25f);

    std::string broken = text;
    broken.replace(broken.find("0.75"), 4, "nan");
    disc.Write("settings/skiing.txt", broken);
    const int warnings = Debug::Instance()->GetWarningCount();
    AsciiSerializer::ParseFile("settings/skiing.txt", &cast, nullptr);
    // Refused as it is read, with a warning: the map keeps the factor it had.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    EXPECT_FLOAT_EQ(read.scale.x, 0.75f);
    EXPECT_FLOAT_EQ(read.scale.y, 1.25f);
    cast.Clear(false);
}

}  // namespace
