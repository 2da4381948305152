/*
 * Tests the areas placed on a course, checked through IsInside, settings read back and level
 * files. A box area counts points on its faces as inside, keeps its extent when moved or turned,
 * and takes new corners only once its settings are read again. A checkpoint reports to the current
 * discipline once for each entry, and a level file creates each kind of area, and modify boxes on
 * decals, by class name. Decals whose face count is refused still take the faces their file holds.
 */
#include "CourseElementTestSupport.h"

#include "Tests/Support/BareDiscipline.h"
#include "Game/GameElements/CheckPointElement.h"
#include "Game/GameElements/CircularArea.h"
#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/GameElements/PositionElement.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/Disciplines/Fx/TerrainDecal.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"

#include <utility>
#include <vector>

namespace {

// A discipline that records the checkpoints it is told about.
class RecordingDiscipline : public BareDiscipline {
public:
    // Each call adds its pair of times, in call order, so the test can count the entries.
    void TriggerCheckpoint(float goodTime, float badTime) override { reports.emplace_back(goodTime, badTime); }
    std::vector<std::pair<float, float>> reports;
};

// A point tried against an area, with whether it should count as inside.
struct PointCase {
    const char* name;
    Vector3 point;
    bool inside;
};

// The default corners (-1, 0, -0.5)..(1, 1, 0.5) around an area at (10, 0, 0).
const PointCase POINT_CASES[] = {
    {"the centre", {10.0f, 0.5f, 0.0f}, true},
    {"on the low face", {10.0f, 0.0f, 0.0f}, true},
    {"on the side face", {11.0f, 0.5f, 0.5f}, true},
    {"just beyond the side face", {11.01f, 0.5f, 0.0f}, false},
    {"below the box", {10.0f, -0.01f, 0.0f}, false},
};

class AreaTest : public ElementTestBase {};

// With the default corners the box spans x 9..11, y 0..1 and z -0.5..0.5, so (11, 0.5, 0.5)
// touches two faces and still counts as inside.
TEST_F(AreaTest, APointOnAFaceIsInsideAndBeyondItIsNot) {
    CrashTriggerArea area;
    area.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    for (const PointCase& c : POINT_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(area.IsInside(c.point), c.inside);
    }
}

TEST_F(AreaTest, MovingAndTurningKeepTheBoxSizeAndNewCornersWaitForTheSettings) {
    JumpTriggerArea area;
    area.SetRotation(Quaternion(Vector3::Y_AXIS, Math::PI / 2.0f));
    area.SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    // Turned a quarter, the box's long side (x from -1 to 1) lies along z.
    EXPECT_TRUE(area.IsInside(Vector3(0.0f, 5.5f, 0.95f)));
    EXPECT_FALSE(area.IsInside(Vector3(0.95f, 5.5f, 0.0f)));
    // The extent is half the default box, (2, 1, 1) / 2, and turning does not change it.
    EXPECT_TRUE(NearVector(area.GetBox()->extent, Vector3(1.0f, 0.5f, 0.5f)));

    // Changing the corner field and moving the area leaves the extent as it was.
    area.collisionMaxVertex = Vector3(10.0f, 10.0f, 10.0f);
    area.SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(NearVector(area.GetBox()->extent, Vector3(1.0f, 0.5f, 0.5f)));
    // Read back, the new corner counts: half of (10 - -1, 10 - 0, 10 - -0.5) gives (5.5, 5, 5.25).
    ReadSettings(area, WriteSettings(area));
    EXPECT_TRUE(NearVector(area.GetBox()->extent, Vector3(5.5f, 5.0f, 5.25f)));
}

TEST_F(AreaTest, ACheckpointReportsOncePerEntryAndWaitsOutsideADiscipline) {
    CheckPointElement checkpoint;
    checkpoint.goodTime = 30.0f;
    checkpoint.badTime = 45.0f;
    const Vector3 inside(0.0f, 0.5f, 0.0f);
    const Vector3 outside(5.0f, 0.5f, 0.0f);
    {
        RecordingDiscipline discipline;
        // Inside three times, out, then in twice: two entries, so two reports, the first one
        // coming on the very first update.
        const Vector3 path[] = {inside, inside, inside, outside, inside, inside};
        for (const Vector3& p : path) {
            discipline.playerPosition = p;
            checkpoint.Update(0.1f);
        }
        ASSERT_EQ(discipline.reports.size(), 2u);
        EXPECT_FLOAT_EQ(discipline.reports[0].first, 30.0f);
        EXPECT_FLOAT_EQ(discipline.reports[0].second, 45.0f);
        EXPECT_TRUE(checkpoint.previousIsInside);
    }
    // The discipline above has gone; with no instance, the update leaves the inside flag as it
    // was.
    ASSERT_EQ(DisciplineState::singleInstance, nullptr);
    checkpoint.Update(0.1f);
    EXPECT_TRUE(checkpoint.previousIsInside);
}

TEST_F(AreaTest, ALevelFileCreatesEveryKindOfAreaByClassName) {
    const std::string area = "[Area] \"%s\"\n{\n\"Position\" 0.0 0.0 -20.0\n\"Collision Max Coords\" 3.0 2.0 1.0\n}\n";
    // Puts the element's name in place of the first "%s" of the area block.
    auto areaKeys = [&area](const char* name) {
        std::string keys = area;
        keys.replace(keys.find("%s"), 2, name);
        return keys;
    };
    // Crash keys come before the area block and jump keys on both sides of it; the circular area
    // has no area block, the position element is written without the block helper, and the plain
    // area has only a position.
    const std::string text =
        LevelSettingsCast::Block("CheckPointElement", "Gate1", areaKeys("Gate1") + "\"Good Time\" 20.0\n\"Bad Time\" 40.0\n") +
        LevelSettingsCast::Block("CrashTriggerArea", "Cliff", "\"respawnSplineOffset\" -0.1\n" + areaKeys("Cliff")) +
        LevelSettingsCast::Block("JumpTriggerArea", "Ramp",
                                 "\"isActive\" 1\n" + areaKeys("Ramp") + "\"jump factor\" 1.5\n\"Boost Points\" 0.3\n") +
        LevelSettingsCast::Block("CircularArea", "Finish", "\"AreaCenter\" 4.0 0.0 4.0\n\"AreaRadius\" 6.0\n") +
        "DYNAMIC OBJECT START\nclass type: \"PositionElement\"\n[Position] \"Podium\"\n{\n}\n" +
        LevelSettingsCast::Block("Area", "Zone", "\"Position\" 0.0 0.0 50.0\n");
    LevelSettingsCast level(text);

    const CheckPointElement* const gate = level.Find<CheckPointElement>("Gate1");
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(gate->goodTime, 20.0f);
    EXPECT_FLOAT_EQ(gate->badTime, 40.0f);
    // x reaches 2.9, just short of the maximum corner's 3.
    EXPECT_TRUE(gate->IsInside(Vector3(2.9f, 1.0f, -20.0f)));

    const CrashTriggerArea* const cliff = level.Find<CrashTriggerArea>("Cliff");
    ASSERT_NE(cliff, nullptr);
    EXPECT_FLOAT_EQ(cliff->respawnSplineOffset, -0.1f);
    EXPECT_TRUE(cliff->IsInside(Vector3(0.0f, 1.0f, -20.0f)));

    const JumpTriggerArea* const ramp = level.Find<JumpTriggerArea>("Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_TRUE(ramp->isActive);
    EXPECT_FLOAT_EQ(ramp->jumpFactor, 1.5f);
    EXPECT_FLOAT_EQ(ramp->boostPoints, 0.3f);
    // No passive jump factor is in the file, so 0.5 is what the jump area holds without one.
    EXPECT_FLOAT_EQ(ramp->passiveJumpFactor, 0.5f);
    EXPECT_TRUE(ramp->IsInside(Vector3(0.0f, 1.0f, -20.0f)));

    const CircularArea* const finish = level.Find<CircularArea>("Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_FLOAT_EQ(finish->radius, 6.0f);
    // The circle's position is taken from its centre key.
    EXPECT_TRUE(NearVector(finish->GetPosition(), Vector3(4.0f, 0.0f, 4.0f)));

    EXPECT_NE(level.Find<PositionElement>("Podium"), nullptr);

    const Area* const zone = level.Find<Area>("Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->IsInside(Vector3(0.0f, 0.5f, 50.0f)));
}

TEST_F(AreaTest, AModifyBoxOnAScaledDecalTestsAgainstItsUnscaledExtent) {
    RaceModifyBox box;
    box.boxExtend = Vector3(2.0f, 1.0f, 3.0f);
    // The scale of 4 does not widen the test; the quarter turn alone moves the 3-unit half side
    // onto x and the 2-unit one onto z.
    box.matrix = Matrix4::CreateScale(4.0f, 4.0f, 4.0f) * Matrix4::CreateRotationY(Math::PI / 2.0f);
    box.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    // Turned a quarter, the box's 3-unit side lies along x and its 2-unit side along z.
    EXPECT_TRUE(box.IsInside(Vector3(12.9f, 0.5f, 0.0f)));
    EXPECT_TRUE(box.IsInside(Vector3(10.0f, 0.5f, 1.9f)));
    // z 2.1 is beyond the 2-unit half side; y 1.1 below is beyond the 1-unit half height.
    EXPECT_FALSE(box.IsInside(Vector3(10.0f, 0.5f, 2.1f)));
    EXPECT_FALSE(box.IsInside(Vector3(10.0f, 1.1f, 0.0f)));
}

TEST_F(AreaTest, ALevelFileCreatesModifyBoxesByClassName) {
    // The ice box's face count of 100000 is refused and its file's Y-offset is 0.0; the logo
    // stores its third corner under the second corner's key.
    const std::string text = LevelSettingsCast::Block(
        "RaceModifyBox", "Ice",
        "[TerrainDecal] \"Ice\"\n{\n\"Texture\" \"\"\n\"Box extend\" 5.0 1.0 5.0\n"
        "[Geometry] \"Ice\"\n{\n\"FaceCount\" 100000\n}\n\"Y-Offset\" 0.0\n}\n"
        "\"Modifier Type\" 1\n\"Factor\" 0.8\n") +
        LevelSettingsCast::Block("TerrainDecal", "Logo",
                                 "\"Texture\" \"\"\n\"Mirror U\" 1\n\"Y-Offset\" 0.5\n"
                                 "[Geometry] \"Logo\"\n{\n\"FaceCount\" 1\n\"face00_v0\" 0.0 0.0 0.0\n"
                                 "\"face00_v1\" 1.0 0.0 0.0\n\"face00_v1\" 0.0 0.0 1.0\n}\n");
    LevelSettingsCast level(text);
    const RaceModifyBox* const ice = level.Find<RaceModifyBox>("Ice");
    ASSERT_NE(ice, nullptr);
    // Modifier type 1 reads as deep snow.
    EXPECT_EQ(ice->type, RaceModifyBox::TYPE_DEEP_SNOW);
    EXPECT_FLOAT_EQ(ice->factor, 0.8f);
    EXPECT_TRUE(NearVector(ice->boxExtend, Vector3(5.0f, 1.0f, 5.0f)));
    // The file's 0.0 comes out as the decal's lowest offset.
    EXPECT_FLOAT_EQ(ice->yOffset, TerrainDecal::MIN_Y_OFFSET);
    EXPECT_TRUE(ice->faces.empty()) << "an implausible face count is not believed";
    EXPECT_EQ(ice->GetPriority(), 0);
    // (4.9, 0, -4.9) lies within the 5 by 5 half extent around the origin.
    EXPECT_TRUE(ice->IsInside(Vector3(4.9f, 0.0f, -4.9f)));

    const TerrainDecal* const logo = level.Find<TerrainDecal>("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->mirrorU);
    EXPECT_FLOAT_EQ(logo->yOffset, 0.5f);
    ASSERT_EQ(logo->faces.size(), 1u);
    // The third corner is stored under the second one's key, read in file order.
    EXPECT_TRUE(NearVector(logo->faces[0].v1, Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(logo->faces[0].v2, Vector3(0.0f, 0.0f, 1.0f)));
}

// A count the reader refuses says nothing of the faces: the decal lies on the faces its file
// holds, and the report names the file.
TEST_F(AreaTest, ADecalWhoseFaceCountIsRefusedTakesTheFacesItsFileHolds) {
    // Both a negative count and one far too large are refused; the decal then reads its two faces
    // anyway, and the report carries the file name passed to the reader.
    for (const char* count : {"-3", "2000000000"}) {
        SCOPED_TRACE(count);
        TerrainDecal decal;
        decal.SetName("Logo");
        const std::string reports = ReadSettingsReported(
            decal,
            std::string("[TerrainDecal] \"Logo\"\n{\n\"Texture\" \"\"\n[Geometry] \"Logo\"\n{\n\"FaceCount\" ") +
                count +
                "\n\"face00_v0\" 0.0 0.0 0.0\n\"face00_v1\" 1.0 0.0 0.0\n\"face00_v1\" 0.0 0.0 1.0\n"
                "\"face01_v0\" 2.0 0.0 0.0\n\"face01_v1\" 3.0 0.0 0.0\n\"face01_v1\" 2.0 0.0 1.0\n}\n}\n",
            "SkiDownhill01.txt");
        EXPECT_NE(reports.find("SkiDownhill01.txt"), std::string::npos) << reports;
        ASSERT_EQ(decal.faces.size(), 2u);
        // The second face shows the same key order: its third corner, stored under the v1 key,
        // lands in v2.
        EXPECT_TRUE(NearVector(decal.faces[1].v0, Vector3(2.0f, 0.0f, 0.0f)));
        EXPECT_TRUE(NearVector(decal.faces[1].v1, Vector3(3.0f, 0.0f, 0.0f)));
        EXPECT_TRUE(NearVector(decal.faces[1].v2, Vector3(2.0f, 0.0f, 1.0f)));
    }
}

}  // namespace
