#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Quaternion.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"

#include <memory>
#include <string>

namespace {

constexpr float RAMP_TOLERANCE = 1e-3f;

// A wedge over x = 0 ... 4, z = -1 ... 1 rising from 0 at x = 0 to 2 at x = 4: a kicker.
ColbinWriter Wedge() {
    ColbinWriter writer;
    writer.AddVertex(0.0f, 0.0f, -1.0f);
    writer.AddVertex(0.0f, 0.0f, 1.0f);
    writer.AddVertex(4.0f, 2.0f, 1.0f);
    writer.AddVertex(4.0f, 2.0f, -1.0f);
    writer.AddTriangle(0, 1, 2);
    writer.AddTriangle(0, 2, 3);
    writer.models.push_back({"kicker", 0, 1});
    return writer;
}

// A level whose terrain is the flat square of 20 x 20 at height 0, and the ramp's collision
// file on the platform's side of the disc.
class SkiingRampTest : public ElementTestBase {
protected:
    void SetUp() override {
        ElementTestBase::SetUp();
        disc.PutMesh("wii/Levels/Test/test.colbin", ColbinSamples::FlatQuad());
        disc.PutMesh("wii/Props/meshes/kicker.colbin", Wedge());
        level = std::make_unique<Level>();
        level->commonFile = "<CP>/Levels/Test/test.obj";
        level->OnCollisionFileChanged();
        level->LoadCollision();
        World::Instance()->activeLevel = level.get();
    }
    void TearDown() override {
        World::Instance()->activeLevel = nullptr;
        level.reset();
        ElementTestBase::TearDown();
    }

    // A ramp read from its settings at the given place, turned by the angle about the vertical.
    static void Place(SkiingRamp& ramp, const Vector3& at, float angle, float yOffset) {
        Matrix4 placement;
        placement.SetRotation(Quaternion(Vector3::Y_AXIS, angle));
        placement.SetTranslation(at.x, at.y, at.z);
        ramp.SetName("Kicker");
        ramp.collName = "<CP>/Props/meshes/kicker.GR2";
        ramp.offset = yOffset;
        // Set directly: reading places the ramp once, from its file's matrix.
        ramp.matrix = placement;
        ReadSettings(ramp, "OBJECT START\nclass type: \"SkiingRamp\"\n" + WriteSettings(ramp));
    }

    static float TerrainHeight(float x, float z) {
        Vector3 ground;
        EXPECT_TRUE(DisciplineHelper::CalcTerrain(Vector3(x, 10.0f, z), ground));
        return ground.y;
    }

    LevelDisc disc;
    std::unique_ptr<Level> level;
};

TEST_F(SkiingRampTest, TheCollisionFileIsThePlatformsColbinOfTheModelName) {
    EXPECT_STREQ(SkiingRamp::CollisionFileOf("<CP>/Props/meshes/Kicker.GR2").c_str(), "<PP>/Props/meshes/Kicker.colbin");
    EXPECT_STREQ(SkiingRamp::CollisionFileOf("<PP>/a.colbin").c_str(), "<PP>/a.colbin");
}

TEST_F(SkiingRampTest, ARampSitsOnTheTerrainAndBecomesTerrainItself) {
    SkiingRamp ramp;
    Place(ramp, Vector3(2.0f, 7.0f, 3.0f), 0.0f, 0.5f);
    ASSERT_NE(ramp.GetCollision(), nullptr);
    EXPECT_TRUE(ramp.GetCollision()->IsRegistered());
    EXPECT_TRUE(NearVector(ramp.GetPosition(), Vector3(2.0f, 0.5f, 3.0f)));
    // Halfway up the kicker: its height 1 above the ramp's place; beside it the ground.
    EXPECT_NEAR(TerrainHeight(4.0f, 3.0f), 1.5f, RAMP_TOLERANCE);
    EXPECT_NEAR(TerrainHeight(4.0f, 6.0f), 0.0f, RAMP_TOLERANCE);
    // The kicker's face tilts back against the run-up.
    Vector3 ground;
    Vector3 normal;
    ASSERT_TRUE(DisciplineHelper::CalcTerrain(Vector3(4.0f, 10.0f, 3.0f), ground, normal, nullptr));
    EXPECT_LT(normal.x, -0.1f);
    // Gone with the ramp.
    ramp.Destroy();
    EXPECT_NEAR(TerrainHeight(4.0f, 3.0f), 0.0f, RAMP_TOLERANCE);
}

TEST_F(SkiingRampTest, ATurnedRampTurnsItsCollisionWithIt) {
    SkiingRamp ramp;
    // A quarter turn to the left: the kicker's +x now runs towards -z.
    Place(ramp, Vector3(0.0f, 3.0f, 0.0f), 3.14159265f / 2.0f, 0.0f);
    EXPECT_NEAR(TerrainHeight(0.0f, -2.0f), 1.0f, RAMP_TOLERANCE);
    EXPECT_NEAR(TerrainHeight(0.0f, -3.0f), 1.5f, RAMP_TOLERANCE);
    EXPECT_NEAR(TerrainHeight(2.0f, 0.0f), 0.0f, RAMP_TOLERANCE);
    Vector3 ground;
    Vector3 normal;
    ASSERT_TRUE(DisciplineHelper::CalcTerrain(Vector3(0.0f, 10.0f, -3.0f), ground, normal, nullptr));
    EXPECT_GT(normal.z, 0.1f);
    EXPECT_NEAR(normal.x, 0.0f, RAMP_TOLERANCE);
}

TEST_F(SkiingRampTest, ARampOutsideTheTerrainIsReportedAndKeepsItsHeight) {
    SkiingRamp ramp;
    const int warnings = Debug::Instance()->GetWarningCount();
    Place(ramp, Vector3(50.0f, 7.0f, 0.0f), 0.0f, 0.5f);
    EXPECT_GT(Debug::Instance()->GetWarningCount(), warnings);
    EXPECT_TRUE(NearVector(ramp.GetPosition(), Vector3(50.0f, 7.5f, 0.0f)));
}

} // namespace
